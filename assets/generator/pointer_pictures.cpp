// The pointer files of the plan and editor tools. Each tool takes its point at a fixed
// offset from the pointer's hot spot, and an icon's hot spot is its centre (16, 16), so each
// pen is drawn with its tip exactly on the pixel that offset names:
//   roof and wall pens (X - 14, Y + 14)  -> tip (2, 2)
//   move pens          (X - 13, Y + 13)  -> tip (3, 3)
//   add and delete     (X - 1, Y)        -> tip (15, 16)
//   one-click arrow    (X - 10, Y + 10)  -> tip (6, 6)
// The two cursor files store their hot spot, which is the lens or cross centre.

#include <QPainter>
#include <QPainterPath>
#include <QtMath>

#include <functional>

#include "assets/generator/generated_pictures.h"
#include "assets/generator/new_picture.h"

namespace umbrane::generator {
namespace {

constexpr int kPointerSize = 32;
const QColor kOutline(20, 20, 20);

QImage BlankPointer() {
  QImage image = NewPicture(QSize(kPointerSize, kPointerSize), QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  return image;
}

// Makes the tip pixel the pen's point: opaque, and nothing drawn just beyond it in the
// direction the pen points, so the pointer visibly ends on that pixel.
void SharpenTip(QImage& image, QPoint tip, QPoint pointing) {
  for (int y = tip.y() - 4; y <= tip.y() + 4; ++y) {
    for (int x = tip.x() - 4; x <= tip.x() + 4; ++x) {
      const int along = (x - tip.x()) * pointing.x() + (y - tip.y()) * pointing.y();
      if (along >= 1 && image.rect().contains(x, y)) image.setPixelColor(x, y, Qt::transparent);
    }
  }
  image.setPixelColor(tip, kOutline);
}

// Angle in degrees of the direction from the tip back along the pen body.
qreal BodyAngle(QPoint pointing) {
  return qRadiansToDegrees(std::atan2(-static_cast<qreal>(pointing.y()),
                                      -static_cast<qreal>(pointing.x())));
}

// A pointer whose body, painted along the x axis with its point at the origin, is turned to
// lie behind the tip in the given direction and ends on the tip pixel.
QImage PointerAlong(QPoint tip, QPoint pointing, const std::function<void(QPainter&)>& paintBody) {
  QImage image = BlankPointer();
  {
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(tip.x() + 0.5, tip.y() + 0.5);
    painter.rotate(BodyAngle(pointing));
    paintBody(painter);
  }
  SharpenTip(image, tip, pointing);
  return image;
}

// A pencil lying along the x axis with its point at the origin: graphite point, wooden
// cone, coloured body and a cap.
void PaintPencil(QPainter& painter, qreal length, qreal halfWidth, const QColor& bodyColour) {
  const qreal coneEnd = 8;
  QPainterPath cone;
  cone.moveTo(0, 0);
  cone.lineTo(coneEnd, -halfWidth);
  cone.lineTo(coneEnd, halfWidth);
  cone.closeSubpath();
  painter.setPen(QPen(kOutline, 1));
  painter.setBrush(QColor(236, 204, 150));
  painter.drawPath(cone);
  QPainterPath lead;
  lead.moveTo(0, 0);
  lead.lineTo(3, -halfWidth * 3 / coneEnd);
  lead.lineTo(3, halfWidth * 3 / coneEnd);
  lead.closeSubpath();
  painter.setBrush(kOutline);
  painter.drawPath(lead);
  painter.setBrush(bodyColour);
  painter.drawRect(QRectF(coneEnd, -halfWidth, length - coneEnd - 3, 2 * halfWidth));
  painter.setBrush(QColor(240, 240, 240));
  painter.drawRect(QRectF(length - 3, -halfWidth, 3, 2 * halfWidth));
}

QImage PenPointer(QPoint tip, QPoint pointing, qreal length, const QColor& bodyColour) {
  return PointerAlong(tip, pointing,
                      [&](QPainter& painter) { PaintPencil(painter, length, 3.5, bodyColour); });
}

void PaintSign(QImage& image, QPointF centre, bool plus, const QColor& colour) {
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  const qreal arm = 4.5;
  // A white halo keeps the sign readable over any background.
  for (const auto& [width, penColour] : {std::pair{5.0, QColor(Qt::white)}, {2.5, colour}}) {
    painter.setPen(QPen(penColour, width, Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(QPointF(centre.x() - arm, centre.y()), QPointF(centre.x() + arm, centre.y()));
    if (plus) {
      painter.drawLine(QPointF(centre.x(), centre.y() - arm),
                       QPointF(centre.x(), centre.y() + arm));
    }
  }
}

// Four small arrowheads around a centre: the "move" mark.
void PaintMoveMark(QImage& image, QPointF centre) {
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(kOutline, 1));
  painter.setBrush(QColor(255, 200, 0));
  for (int quarter = 0; quarter < 4; ++quarter) {
    painter.save();
    painter.translate(centre);
    painter.rotate(90 * quarter);
    QPainterPath arrow;
    arrow.moveTo(0, -6.5);
    arrow.lineTo(3, -3);
    arrow.lineTo(1, -3);
    arrow.lineTo(1, -1);
    arrow.lineTo(-1, -1);
    arrow.lineTo(-1, -3);
    arrow.lineTo(-3, -3);
    arrow.closeSubpath();
    painter.drawPath(arrow);
    painter.restore();
  }
}

// The usual arrow pointer, drawn with its point at the origin pointing up-left.
void PaintArrowShape(QPainter& painter, qreal scale, const QColor& fill) {
  QPainterPath arrow;
  arrow.moveTo(0, 0);
  arrow.lineTo(0, 17 * scale);
  arrow.lineTo(4 * scale, 13 * scale);
  arrow.lineTo(7.5 * scale, 20.5 * scale);
  arrow.lineTo(10.5 * scale, 19 * scale);
  arrow.lineTo(7 * scale, 12 * scale);
  arrow.lineTo(12 * scale, 12 * scale);
  arrow.closeSubpath();
  painter.setPen(QPen(kOutline, 1.2, Qt::SolidLine, Qt::RoundCap, Qt::MiterJoin));
  painter.setBrush(fill);
  painter.drawPath(arrow);
}

QImage ArrowPointer(QPoint tip, const QColor& fill) {
  QImage image = BlankPointer();
  {
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(tip.x() + 0.5, tip.y() + 0.5);
    PaintArrowShape(painter, 1.15, fill);
  }
  SharpenTip(image, tip, QPoint(-1, -1));
  return image;
}

// A hand with the index finger stretched out, finger tip at the origin, lying along the
// x axis (the hand behind the tip), 23 units long.
void PaintPointingHand(QPainter& painter) {
  painter.setPen(QPen(kOutline, 1));
  painter.setBrush(QColor(255, 224, 189));
  painter.drawRoundedRect(QRectF(0, -2.5, 14, 5), 2.5, 2.5);
  painter.drawRoundedRect(QRectF(10, -6, 13, 13), 3.5, 3.5);
  painter.drawRoundedRect(QRectF(13, 4, 7, 5), 2, 2);
  painter.setPen(QPen(QColor(150, 110, 80), 1));
  painter.drawLine(QPointF(14, -2.5), QPointF(21, -2.5));
  painter.drawLine(QPointF(14, 1), QPointF(21, 1));
}

QImage HandPointer(QPoint tip, QPoint pointing) { return PointerAlong(tip, pointing, PaintPointingHand); }

// The pointer over the demo buttons: an upright hand pressing with its index finger, whose
// tip is the hot spot (the centre). The thumb and the folded fingers beside the raised index
// finger make it read as a pointing hand at 32 x 32.
QImage PushPointer() {
  const QPoint tip(16, 16);
  QImage image = BlankPointer();
  {
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(kOutline, 1));
    painter.setBrush(QColor(255, 224, 189));
    QPainterPath hand;
    hand.addRoundedRect(QRectF(14.5, 16.5, 4, 10), 2, 2);         // index finger
    hand.addRoundedRect(QRectF(18, 21.5, 3.6, 6), 1.6, 1.6);      // folded fingers
    hand.addRoundedRect(QRectF(21.2, 22.3, 3.4, 5.4), 1.5, 1.5);
    hand.addRoundedRect(QRectF(24.2, 23.3, 3.2, 4.6), 1.4, 1.4);
    hand.addRoundedRect(QRectF(12.5, 25, 15, 6.5), 3, 3);          // palm
    hand.setFillRule(Qt::WindingFill);
    painter.drawPath(hand.simplified());
    QPainterPath thumb;
    thumb.moveTo(14.6, 27);
    thumb.cubicTo(12, 26, 9.5, 24, 9, 22.5);
    thumb.cubicTo(8.5, 21, 10.5, 20.5, 11.5, 21.8);
    thumb.lineTo(14.6, 24.5);
    painter.drawPath(thumb);
    // Short strokes above the finger: the button is being pressed.
    painter.setPen(QPen(QColor(220, 40, 40), 1.5, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(16.5, 5), QPointF(16.5, 10));
    painter.drawLine(QPointF(8, 8), QPointF(11, 12));
    painter.drawLine(QPointF(25, 8), QPointF(22, 12));
  }
  SharpenTip(image, tip, QPoint(0, -1));
  return image;
}

QImage MagnifierPointer(QPoint hotSpot) {
  QImage image = BlankPointer();
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  const QPointF centre(hotSpot.x() + 0.5, hotSpot.y() + 0.5);
  painter.setPen(QPen(kOutline, 4, Qt::SolidLine, Qt::RoundCap));
  painter.drawLine(centre + QPointF(7, 7), centre + QPointF(13, 13));
  painter.setPen(QPen(kOutline, 2));
  painter.setBrush(QColor(200, 230, 255, 150));
  painter.drawEllipse(centre, 8, 8);
  painter.setPen(QPen(Qt::white, 1));
  painter.setBrush(Qt::NoBrush);
  painter.drawArc(QRectF(centre.x() - 5, centre.y() - 5, 10, 10), 90 * 16, 70 * 16);
  painter.end();
  return image;
}

QImage CrossPointer(QPoint hotSpot) {
  QImage image = BlankPointer();
  QPainter painter(&image);
  // Crisp one-pixel lines, white-edged so they show on dark and light plans alike.
  const int cx = hotSpot.x();
  const int cy = hotSpot.y();
  painter.fillRect(QRect(cx - 13, cy - 1, 27, 3), Qt::white);
  painter.fillRect(QRect(cx - 1, cy - 13, 3, 27), Qt::white);
  painter.fillRect(QRect(cx - 12, cy, 25, 1), kOutline);
  painter.fillRect(QRect(cx, cy - 12, 1, 25), kOutline);
  painter.end();
  return image;
}

}  // namespace

QImage DrawPenIconPicture(bool blue) {
  // The demo panels show the pen lying on the photo with its point at the corner.
  return PenPointer(QPoint(1, 1), QPoint(-1, -1), 29,
                    blue ? QColor(40, 90, 220) : QColor(220, 30, 30));
}

QImage DrawYellowArrowIconPicture() { return ArrowPointer(QPoint(1, 1), QColor(255, 230, 0)); }

QImage DrawHourglassIconPicture() {
  QImage image = BlankPointer();
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(kOutline, 1));
  painter.setBrush(QColor(150, 100, 50));
  painter.drawRoundedRect(QRectF(6.5, 2.5, 19, 3), 1, 1);
  painter.drawRoundedRect(QRectF(6.5, 26.5, 19, 3), 1, 1);
  QPainterPath glass;
  glass.moveTo(8.5, 5.5);
  glass.lineTo(23.5, 5.5);
  glass.cubicTo(23.5, 12, 17.5, 14, 17.5, 16);
  glass.cubicTo(17.5, 18, 23.5, 20, 23.5, 26.5);
  glass.lineTo(8.5, 26.5);
  glass.cubicTo(8.5, 20, 14.5, 18, 14.5, 16);
  glass.cubicTo(14.5, 14, 8.5, 12, 8.5, 5.5);
  painter.setBrush(QColor(235, 245, 255));
  painter.drawPath(glass);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(230, 180, 60));
  QPainterPath sandTop;
  sandTop.moveTo(11, 9.5);
  sandTop.lineTo(21, 9.5);
  sandTop.lineTo(16, 15);
  sandTop.closeSubpath();
  painter.drawPath(sandTop);
  QPainterPath sandBottom;
  sandBottom.moveTo(9.5, 26);
  sandBottom.lineTo(22.5, 26);
  sandBottom.lineTo(16, 20.5);
  sandBottom.closeSubpath();
  painter.drawPath(sandBottom);
  painter.end();
  return image;
}

std::vector<PointerAsset> DrawPointerAssets() {
  const QPoint northWest(-1, -1);
  const QPoint southWest(-1, 1);
  std::vector<PointerAsset> assets;
  assets.push_back({"Magnify.cur", PointerFileKind::Cursor, MagnifierPointer(QPoint(16, 16))});
  assets.push_back({"CROSS01.CUR", PointerFileKind::Cursor, CrossPointer(QPoint(16, 16))});
  assets.push_back({"RedPen.ICO", PointerFileKind::Icon,
                    PenPointer(QPoint(2, 2), northWest, 27, QColor(220, 30, 30))});
  assets.push_back({"BluePen.ICO", PointerFileKind::Icon,
                    PenPointer(QPoint(2, 2), northWest, 27, QColor(40, 90, 220))});

  QImage movePen = PenPointer(QPoint(3, 3), northWest, 24, QColor(240, 140, 20));
  PaintMoveMark(movePen, QPointF(8.5, 24.5));
  assets.push_back({"MovePen.ICO", PointerFileKind::Icon, movePen});

  // Add and delete point: the same grey pen, marked with a green plus or a red minus.
  for (const bool plus : {true, false}) {
    QImage pen = PenPointer(QPoint(15, 16), southWest, 21, QColor(110, 110, 120));
    PaintSign(pen, QPointF(25.5, 25.5), plus, plus ? QColor(0, 150, 40) : QColor(210, 0, 0));
    assets.push_back({plus ? "AddPen.ICO" : "Remove.ICO", PointerFileKind::Icon, pen});
  }

  assets.push_back(
      {"ARW10NW2.ICO", PointerFileKind::Icon, ArrowPointer(QPoint(6, 6), QColor(255, 230, 0))});
  assets.push_back({"POINT14.ICO", PointerFileKind::Icon, HandPointer(QPoint(3, 3), northWest)});
  assets.push_back({"Push.Ico", PointerFileKind::Icon, PushPointer()});
  return assets;
}

}  // namespace umbrane::generator
