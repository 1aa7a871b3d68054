// The editor's first sample photograph, the town block every picture of the program shows:
// the splash's motif, the demo buttons' "photo" and the manual's figures. The buildings are
// the sample line data's, so a traced outline drawn here is the one the editor loads.

#include <QPainter>
#include <QPolygonF>
#include <QRectF>

#include <algorithm>
#include <optional>

#include "assets/generator/generated_pictures.h"
#include "assets/generator/sample_photographs.h"
#include "datafiles/line_data_file.h"
#include "samples/sample_line_data.h"

namespace umbrane::generator {
namespace {

constexpr int kSceneSet = 1;

const LineDataModel& Lines() {
  static const LineDataModel lines = ModelOf(ReadSampleLineData(kSceneSet).value_or(LineDataRead{}));
  return lines;
}

const QImage& Photograph() {
  static const QImage photo = DrawSamplePhotographPicture(kSceneSet);
  return photo;
}

// Photograph point (pixels from the centre, y up) to the photograph's pixel position.
QPointF PixelOf(float x, float y) { return {x + Photograph().width() / 2.0, Photograph().height() / 2.0 - y}; }

// The part of the photograph the buildings cover: their roofs and wall feet, with a margin.
QRectF BuildingsOnPhotograph() {
  const LineDataModel& lines = Lines();
  QRectF covered;
  const auto include = [&](QPointF p) { covered = covered.united(QRectF(p, QSizeF(1, 1))); };
  for (int i = 0; i < lines.buildings->gTopAreaPointTotalNumber; ++i) {
    include(PixelOf(lines.buildings->gTopAreaX[i], lines.buildings->gTopAreaY[i]));
  }
  for (int j = 0; j < lines.walls->gWallEdgeNumber; ++j) {
    include(PixelOf(lines.walls->gSecondWallEdgeX[j], lines.walls->gSecondWallEdgeY[j]));
  }
  return covered.adjusted(-24, -24, 24, 24);
}

}  // namespace

QPointF PaintObliqueScene(QPainter& painter, const QRectF& area, int tracedBuilding) {
  painter.save();
  // Within whatever the caller clips to: a figure may pass an area larger than itself to
  // show the scene closer.
  painter.setClipRect(area, Qt::IntersectClip);
  painter.fillRect(area, QColor::fromRgb(SurfaceColour(PhotoSurface::Ground)));

  // The buildings fill the area, keeping the photograph's proportions; the ground around
  // them continues in its own colour where the photograph ends.
  const QRectF buildings = BuildingsOnPhotograph();
  const double scale = std::min(area.width() / buildings.width(), area.height() / buildings.height());
  painter.translate(area.center());
  painter.scale(scale, scale);
  painter.translate(-buildings.center());
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.drawImage(QPointF(0, 0), Photograph());

  QPointF roofMiddle;
  const LineDataModel& lines = Lines();
  if (tracedBuilding >= 0 && BuildingSlotsAreValid(*lines.buildings, tracedBuilding)) {
    // As the editor draws them: the roof outline in red, its wall line in blue, the
    // vertices marked.
    const int first = lines.buildings->gEachTopAreaStartNum[tracedBuilding];
    const int last = first + lines.buildings->gEachTopAreaPointNum[tracedBuilding] - 1;
    QPolygonF outline;
    for (int i = first; i <= last; ++i) {
      outline << PixelOf(lines.buildings->gTopAreaX[i], lines.buildings->gTopAreaY[i]);
    }
    painter.setRenderHint(QPainter::Antialiasing);
    const double lineWidth = 2.4 / scale;
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(230, 0, 0), lineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPolyline(outline);
    painter.setPen(QPen(QColor(0, 70, 230), lineWidth, Qt::SolidLine, Qt::RoundCap));
    for (int j = 0; j < lines.walls->gWallEdgeNumber; ++j) {
      if (lines.walls->gWallEdgefotEachTopArea[j] != tracedBuilding) continue;
      painter.drawLine(PixelOf(lines.walls->gFirstWallEdgeX[j], lines.walls->gFirstWallEdgeY[j]),
                       PixelOf(lines.walls->gSecondWallEdgeX[j], lines.walls->gSecondWallEdgeY[j]));
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 200, 60));
    for (const QPointF& corner : outline) painter.drawEllipse(corner, 3.0 / scale, 3.0 / scale);
    roofMiddle = painter.transform().map(outline.boundingRect().center());
  }
  painter.restore();
  return painter.transform().inverted().map(roofMiddle);
}

}  // namespace umbrane::generator
