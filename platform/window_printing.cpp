/*
 * Grabs a window as a pixmap and paints it, scaled, onto one printer page, returning false if the
 * grab, the painter's start or its end fails.
 */
#include "platform/window_printing.h"

#include <QPainter>
#include <QPixmap>
#include <QPrinter>
#include <QWidget>
#include <algorithm>

#include "platform/units.h"

namespace umbrane {

bool PrintWindow(QWidget& window, QPrinter& printer) {
  const QPixmap picture = window.grab();
  if (picture.isNull()) return false;
  QPainter painter;
  if (!painter.begin(&printer)) return false;
  const QRectF page = printer.pageRect(QPrinter::DevicePixel);
  // Printer pixels per screen pixel at 96 DPI, reduced when the window would not fit.
  const double natural = printer.resolution() / kLogicalDpi;
  const double fit = std::min(page.width() / picture.width(), page.height() / picture.height());
  // One factor for both sides keeps the proportions. At 600 dpi natural is 6.25; if fit is 4.8, a
  // picture 1000 pixels wide prints 4800 wide.
  const double scale = std::min(natural, fit);
  painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
  painter.drawPixmap(QRectF(0, 0, picture.width() * scale, picture.height() * scale), picture,
                     QRectF(picture.rect()));
  return painter.end();
}

}  // namespace umbrane
