// The two icons of the point sunlight window: the sun in the open, and the sun behind an
// obstacle. The window shows them at 17 x 18 pixels, so they are drawn at that size with
// strong shapes: a bright disc with rays, and a dimmed disc half hidden by a building.

#include <QPainter>
#include <QtMath>

#include "assets/generator/generated_pictures.h"
#include "assets/generator/new_picture.h"

namespace umbrane::generator {
namespace {

constexpr int kWidth = 17;
constexpr int kHeight = 18;

void PaintSunDisc(QPainter& painter, QPointF centre, const QColor& disc, const QColor& rays) {
  painter.setPen(QPen(rays, 1.3, Qt::SolidLine, Qt::RoundCap));
  for (int ray = 0; ray < 8; ++ray) {
    const qreal angle = qDegreesToRadians(ray * 45.0);
    const QPointF direction(std::cos(angle), std::sin(angle));
    painter.drawLine(centre + direction * 5.6, centre + direction * 7.6);
  }
  painter.setPen(QPen(rays, 1));
  painter.setBrush(disc);
  painter.drawEllipse(centre, 4.2, 4.2);
}

QImage BlankIcon() {
  QImage image = NewPicture(QSize(kWidth, kHeight), QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  return image;
}

}  // namespace

QImage DrawSunPicture() {
  QImage image = BlankIcon();
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  PaintSunDisc(painter, QPointF(kWidth / 2.0, kHeight / 2.0), QColor(255, 210, 0),
               QColor(235, 110, 0));
  return image;
}

QImage DrawSunBehindObstaclePicture() {
  QImage image = BlankIcon();
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  PaintSunDisc(painter, QPointF(10.5, 7.5), QColor(205, 185, 120), QColor(140, 120, 90));
  // The building in front: a dark block with a lit roof edge and two windows.
  painter.setPen(QPen(QColor(30, 30, 40), 1));
  painter.setBrush(QColor(90, 92, 110));
  painter.drawRect(QRectF(1.5, 8.5, 9, 9));
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(200, 205, 220));
  painter.drawRect(QRectF(3.5, 11, 2, 2));
  painter.drawRect(QRectF(7, 11, 2, 2));
  return image;
}

}  // namespace umbrane::generator
