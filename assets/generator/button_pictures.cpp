// Pictures on the side panel's buttons: the four pan arrows and the 3D-image demo buttons'
// small photo of buildings.

#include <QPainter>
#include <QPainterPath>

#include "assets/generator/generated_pictures.h"
#include "assets/generator/new_picture.h"

namespace umbrane::generator {

QImage DrawPanButtonPicture(PanDirection direction) {
  constexpr int kSize = 24;
  QImage image = NewPicture(QSize(kSize, kSize), QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.translate(kSize / 2.0, kSize / 2.0);
  switch (direction) {
    case PanDirection::Right:
      break;
    case PanDirection::Down:
      painter.rotate(90);
      break;
    case PanDirection::Left:
      painter.rotate(180);
      break;
    case PanDirection::Up:
      painter.rotate(270);
      break;
  }
  // A block arrow pointing along +x.
  QPainterPath arrow;
  arrow.moveTo(10, 0);
  arrow.lineTo(1, -8.5);
  arrow.lineTo(1, -3.5);
  arrow.lineTo(-9, -3.5);
  arrow.lineTo(-9, 3.5);
  arrow.lineTo(1, 3.5);
  arrow.lineTo(1, 8.5);
  arrow.closeSubpath();
  painter.setPen(QPen(QColor(10, 30, 90), 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  painter.setBrush(QColor(40, 100, 210));
  painter.drawPath(arrow);
  return image;
}

QImage DrawDemoButtonPicture() {
  // 80 x 42: a crop of an oblique photograph of buildings.
  QImage image = NewPicture(QSize(80, 42), QImage::Format_RGB32);
  image.fill(QColor(118, 124, 118));
  QPainter painter(&image);
  PaintObliqueScene(painter, QRectF(-22, -14, 124, 74));
  return image;
}

}  // namespace umbrane::generator
