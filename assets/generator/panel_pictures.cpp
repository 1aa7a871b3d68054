// The rounded frames that the demo panels show behind their captions. The panels draw the
// caption themselves; the frames leave their middle plain so any caption reads on them.

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include "assets/generator/generated_pictures.h"
#include "assets/generator/new_picture.h"

namespace umbrane::generator {
namespace {

QImage RoundedFrame(QSize size, qreal radius, const QColor& border, const QColor& top,
                    const QColor& bottom) {
  QImage image = NewPicture(size, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  QLinearGradient fill(0, 0, 0, size.height());
  fill.setColorAt(0, top);
  fill.setColorAt(1, bottom);
  painter.setBrush(fill);
  painter.setPen(QPen(border, 2.5));
  painter.drawRoundedRect(QRectF(1.5, 1.5, size.width() - 3, size.height() - 3), radius, radius);
  painter.setBrush(Qt::NoBrush);
  painter.setPen(QPen(QColor(255, 255, 255, 170), 1));
  painter.drawRoundedRect(QRectF(4, 4, size.width() - 8, size.height() - 8), radius - 2.5,
                          radius - 2.5);
  return image;
}

}  // namespace

QImage DrawDemoMarkerFrame() {
  // The "デモ中" marker panel: 1995 x 555 twips.
  QImage image = RoundedFrame(QSize(133, 37), 10, QColor(230, 120, 0), QColor(255, 250, 215),
                              QColor(255, 226, 150));
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  // A play mark at the left, clear of a centred caption.
  QPainterPath play;
  play.moveTo(11, 11);
  play.lineTo(25, 18.5);
  play.lineTo(11, 26);
  play.closeSubpath();
  painter.setPen(QPen(QColor(150, 60, 0), 1));
  painter.setBrush(QColor(235, 90, 20));
  painter.drawPath(play);
  return image;
}

QImage DrawDemoMessageFrame() {
  // The message panel on the plan view: 7635 x 1335 twips.
  return RoundedFrame(QSize(509, 89), 16, QColor(40, 90, 190), QColor(250, 252, 255),
                      QColor(220, 232, 252));
}

}  // namespace umbrane::generator
