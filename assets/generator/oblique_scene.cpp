// A small town block of box buildings seen obliquely from above, drawn in flat shades as on
// an aerial photograph: the splash's motif, the demo buttons' "photo" and the manual's
// figures all show the same scene.

#include <QPainter>
#include <QPolygonF>
#include <QRectF>
#include <QTransform>

#include <algorithm>
#include <array>
#include <vector>

#include "assets/generator/generated_pictures.h"

namespace umbrane::generator {
namespace {

struct Box {
  double x, y;           // south-west corner on the ground, metres
  double width, depth;   // along x (east) and y (north)
  double height;
};

// The block: a tall building in the middle, lower ones around it.
const std::array<Box, 8> kTownBlock = {{
    {-38, 18, 16, 12, 14},
    {-14, 20, 12, 14, 22},
    {8, 16, 18, 14, 10},
    {-40, -6, 12, 16, 8},
    {-16, -4, 14, 14, 36},
    {6, -8, 12, 12, 18},
    {24, -6, 12, 18, 12},
    {-10, -30, 26, 12, 9},
}};

// Oblique view from the south-south-west and above: plan metres to picture units.
QPointF Project(double x, double y, double z) {
  return {x * 0.94 - y * 0.34, -(y * 0.42 + x * 0.12) - z * 0.78};
}

QPolygonF Quad(QPointF a, QPointF b, QPointF c, QPointF d) { return QPolygonF({a, b, c, d}); }

}  // namespace

QPointF PaintObliqueScene(QPainter& painter, const QRectF& area, bool withShadows,
                          int tracedBuilding) {
  const QTransform callerTransform = painter.transform();
  painter.save();
  // Within whatever the caller clips to: a figure may pass an area larger than itself to
  // show the scene closer.
  painter.setClipRect(area, Qt::IntersectClip);
  painter.setRenderHint(QPainter::Antialiasing);

  // The scene spans about 90 x 75 units; fit it to the area, keeping its proportions.
  const double scale = std::min(area.width() / 90.0, area.height() / 62.0);
  painter.translate(area.center() + QPointF(0, area.height() * 0.18));
  painter.scale(scale, scale);

  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(118, 124, 118));
  painter.drawPolygon(Quad(Project(-60, -45, 0), Project(60, -45, 0), Project(60, 45, 0),
                           Project(-60, 45, 0)));
  // Streets.
  painter.setBrush(QColor(150, 150, 146));
  painter.drawPolygon(Quad(Project(-60, 6, 0), Project(60, 6, 0), Project(60, 12, 0),
                           Project(-60, 12, 0)));
  painter.drawPolygon(Quad(Project(-4, -45, 0), Project(2, -45, 0), Project(2, 45, 0),
                           Project(-4, 45, 0)));

  // Buildings far from the viewer first, so nearer ones cover them.
  std::vector<Box> boxes(kTownBlock.begin(), kTownBlock.end());
  const bool traces = tracedBuilding >= 0 && tracedBuilding < static_cast<int>(boxes.size());
  const Box traced = traces ? boxes[static_cast<std::size_t>(tracedBuilding)] : Box{};
  // The camera looks north-north-east: depth grows along (0.34, 0.94) on the ground.
  const auto depth = [](const Box& box) {
    return 0.34 * (box.x + box.width / 2) + 0.94 * (box.y + box.depth / 2);
  };
  std::sort(boxes.begin(), boxes.end(),
            [&](const Box& a, const Box& b) { return depth(a) > depth(b); });

  if (withShadows) {
    // Morning sun from the south-east: shadows fall to the north-west.
    painter.setBrush(QColor(70, 74, 72));
    for (const Box& box : boxes) {
      const double dx = -box.height * 0.55;
      const double dy = box.height * 0.45;
      const double x0 = box.x, y0 = box.y, x1 = box.x + box.width, y1 = box.y + box.depth;
      QPolygonF shadow({Project(x1, y0, 0), Project(x1 + dx, y0 + dy, 0),
                        Project(x1 + dx, y1 + dy, 0), Project(x0 + dx, y1 + dy, 0),
                        Project(x0, y1, 0), Project(x0, y0, 0)});
      painter.drawPolygon(shadow);
    }
  }

  for (const Box& box : boxes) {
    const double x0 = box.x, y0 = box.y, x1 = box.x + box.width, y1 = box.y + box.depth;
    const double h = box.height;
    painter.setPen(QPen(QColor(60, 60, 60), 0.25));
    // The two faces the camera sees, south and west, then the roof.
    painter.setBrush(QColor(172, 172, 168));
    painter.drawPolygon(Quad(Project(x0, y0, 0), Project(x1, y0, 0), Project(x1, y0, h),
                             Project(x0, y0, h)));
    painter.setBrush(QColor(138, 138, 136));
    painter.drawPolygon(Quad(Project(x0, y0, 0), Project(x0, y1, 0), Project(x0, y1, h),
                             Project(x0, y0, h)));
    painter.setBrush(QColor(214, 214, 210));
    painter.drawPolygon(Quad(Project(x0, y0, h), Project(x1, y0, h), Project(x1, y1, h),
                             Project(x0, y1, h)));
    // Rows of windows on the south face.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(120, 130, 140));
    for (double z = 2.5; z + 2 < h; z += 4) {
      for (double x = x0 + 2; x + 2 < x1; x += 4) {
        painter.drawPolygon(Quad(Project(x, y0, z), Project(x + 2, y0, z),
                                 Project(x + 2, y0, z + 1.6), Project(x, y0, z + 1.6)));
      }
    }
  }

  QPointF roofMiddle;
  if (traces) {
    const double x0 = traced.x, y0 = traced.y, x1 = traced.x + traced.width,
                 y1 = traced.y + traced.depth, h = traced.height;
    const double lineWidth = 2.4 / scale;
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(230, 0, 0), lineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPolygon(
        Quad(Project(x0, y0, h), Project(x1, y0, h), Project(x1, y1, h), Project(x0, y1, h)));
    painter.setPen(QPen(QColor(0, 70, 230), lineWidth, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(Project(x1, y0, h), Project(x1, y0, 0));
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 200, 60));
    for (const QPointF& corner :
         {Project(x0, y0, h), Project(x1, y0, h), Project(x1, y1, h), Project(x0, y1, h)}) {
      painter.drawEllipse(corner, 3.0 / scale, 3.0 / scale);
    }
    roofMiddle = callerTransform.inverted().map(
        painter.transform().map(Project((x0 + x1) / 2, (y0 + y1) / 2, h)));
  }
  painter.restore();
  return roofMiddle;
}

}  // namespace umbrane::generator
