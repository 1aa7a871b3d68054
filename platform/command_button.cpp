#include "platform/command_button.h"

#include <QPixmap>

namespace umbrane {

CommandButton::CommandButton(QWidget* parent, const QString& caption)
    : QPushButton(caption, parent) {
  setAutoDefault(false);  // Enter in a text box must not press a button of the window
  connect(this, &QPushButton::clicked, this, [this] {
    if (Click) Click();
  });
}

void CommandButton::SetPicture(const QImage& picture) {
  if (picture.isNull()) {
    setIcon(QIcon());
    return;
  }
  setIcon(QIcon(QPixmap::fromImage(picture)));
  setIconSize(picture.size());
}

void CommandButton::SetBackColor(OleColor color) {
  QPalette colors = palette();
  colors.setColor(QPalette::Button, ToQColor(color));
  setPalette(colors);
}

}  // namespace umbrane
