// The editor's north dial: a compass face on which the user drags a marker to the bearing of
// north in the image. The dial box maps -100..100 on both axes onto its 180 x 160 face and
// the marker travels on the circle of radius 90, so the face's ring is drawn there.

#include <QPainter>
#include <QtMath>

#include "assets/generator/generated_pictures.h"
#include "assets/generator/japanese_fonts.h"
#include "assets/generator/new_picture.h"

namespace umbrane::generator {

QImage DrawNorthDialPicture() {
  constexpr int kWidth = 180;
  constexpr int kHeight = 160;
  QImage image = NewPicture(QSize(kWidth, kHeight), QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  // Dial units to pixels: x and y from -100 to 100, y up.
  painter.translate(kWidth / 2.0, kHeight / 2.0);
  painter.scale(kWidth / 200.0, -kHeight / 200.0);

  painter.setPen(QPen(QColor(120, 140, 190), 1.6));
  painter.setBrush(QColor(236, 242, 255));
  painter.drawEllipse(QPointF(0, 0), 90, 90);
  painter.setPen(QPen(QColor(160, 170, 200), 1));
  for (int degree = 0; degree < 360; degree += 10) {
    const qreal angle = qDegreesToRadians(static_cast<qreal>(degree));
    const qreal inner = degree % 90 == 0 ? 70 : (degree % 30 == 0 ? 78 : 83);
    painter.drawLine(QPointF(inner * std::sin(angle), inner * std::cos(angle)),
                     QPointF(88 * std::sin(angle), 88 * std::cos(angle)));
  }
  painter.setPen(QPen(QColor(150, 160, 190), 1));
  painter.drawLine(QPointF(-60, 0), QPointF(60, 0));
  painter.drawLine(QPointF(0, -60), QPointF(0, 60));
  painter.end();

  // Labels in plain pixels, so the text is not mirrored by the y-up scale.
  painter.begin(&image);
  painter.setRenderHint(QPainter::TextAntialiasing);
  painter.setFont(ProportionalFont(11));
  painter.setPen(QColor(90, 100, 140));
  const auto label = [&](qreal dialX, qreal dialY, const QString& text) {
    const QPointF centre(kWidth / 2.0 + dialX * kWidth / 200.0,
                         kHeight / 2.0 - dialY * kHeight / 200.0);
    DrawText(painter, QRectF(centre.x() - 10, centre.y() - 8, 20, 16), Qt::AlignCenter, text);
  };
  label(0, 58, QStringLiteral("0"));
  label(60, 0, QStringLiteral("90"));
  label(0, -58, QStringLiteral("180"));
  label(-58, 0, QStringLiteral("270"));
  return image;
}

QImage DrawNorthDialMarkerPicture() {
  // 14 x 14 on the dial (210 x 210 twips). The marker's reference point is 10 dial units
  // right of and below its top left corner: about (9, 8) pixels. A red disc with a white
  // "N" is centred there.
  QImage image = NewPicture(QSize(14, 14), QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(QColor(120, 0, 0), 1));
  painter.setBrush(QColor(220, 30, 30));
  painter.drawEllipse(QPointF(9, 8), 4.6, 4.6);
  painter.setPen(QPen(Qt::white, 1.1));
  painter.drawLine(QPointF(7.4, 10), QPointF(7.4, 6));
  painter.drawLine(QPointF(7.4, 6), QPointF(10.6, 10));
  painter.drawLine(QPointF(10.6, 10), QPointF(10.6, 6));
  return image;
}

}  // namespace umbrane::generator
