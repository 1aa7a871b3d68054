#pragma once
// Grabbing what the screen shows of a window, for the screenshot tools.
#include <QCoreApplication>
#include <QScreen>
#include <QString>
#include <QThread>
#include <QWidget>

#include "platform/tests/screenshot_save.h"

namespace umbrane::screenshots {

inline void Settle() {
  for (int k = 0; k < 20; ++k) QCoreApplication::processEvents();
}

// What the screen shows of the window, frame and title bar included, saved as folder/name;
// a picture not saved throws PictureNotSaved.
inline void Save(QWidget& widget, const QString& folder, const char* name) {
  widget.raise();
  Settle();
  QThread::msleep(200);
  Settle();
  const QRect frame = widget.frameGeometry();
  SaveWhole(widget.screen()->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height()).toImage(),
          folder + "/" + QString::fromLatin1(name));
}

}  // namespace umbrane::screenshots
