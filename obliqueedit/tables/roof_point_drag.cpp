#include "obliqueedit/tables/roof_point_drag.h"

#include "buildings/outline_edits.h"
#include "buildings/plan_pixels.h"
#include "core/vertex_pair.h"

namespace umbrane {
namespace {

constexpr float kImageScale = 1.0f;

// Forwards the roof's drag figures and widens its corner box over the ends of the wall
// lines the roof owns, so that the marks enclose the wall lines too.
class WallEnclosingPainter : public VertexDragPainter {
 public:
  WallEnclosingPainter(RoofDragPainter& painter, const WallTable& walls, int selection)
      : painter_(painter), walls_(walls), selection_(selection) {}

  void BeginXorDrawing() override { painter_.BeginXorDrawing(); }
  void EraseSelectionCorners() override { painter_.EraseSelectionCorners(); }
  void Line(float x1, float y1, float x2, float y2) override { painter_.Line(x1, y1, x2, y2); }
  void Circle(float x, float y, float radius) override { painter_.Circle(x, y, radius); }
  void EndXorDrawing() override { painter_.EndXorDrawing(); }

  void MarkSelectionCorners(float maxX, float minX, float maxY, float minY) override {
    SelectionBox box{maxX, minX, maxY, minY};
    for (int w = 0; w < walls_.gWallEdgeNumber; ++w) {
      if (walls_.gWallEdgefotEachTopArea[w] != selection_) continue;
      box.Widen(walls_.gFirstWallEdgeX[w], walls_.gFirstWallEdgeY[w]);
      box.Widen(walls_.gSecondWallEdgeX[w], walls_.gSecondWallEdgeY[w]);
    }
    painter_.MarkSelectionCorners(box.maxX, box.minX, box.maxY, box.minY);
  }

 private:
  RoofDragPainter& painter_;
  const WallTable& walls_;
  int selection_;
};

// Moves one end of wall line w: the line from its fixed end and the circle at the moving end
// are drawn at the old place (erasing them) and at the new one.
void DragWallEnd(WallTable& walls, int w, bool topEnd, float x, float y, RoofDragPainter& painter) {
  auto& movingX = topEnd ? walls.gFirstWallEdgeX : walls.gSecondWallEdgeX;
  auto& movingY = topEnd ? walls.gFirstWallEdgeY : walls.gSecondWallEdgeY;
  const float fixedX = topEnd ? walls.gSecondWallEdgeX[w] : walls.gFirstWallEdgeX[w];
  const float fixedY = topEnd ? walls.gSecondWallEdgeY[w] : walls.gFirstWallEdgeY[w];
  const float oldX = movingX[w];
  const float oldY = movingY[w];
  painter.BeginWallDrawing();
  painter.Line(fixedX, fixedY, oldX, oldY);
  painter.Circle(oldX, oldY, kVertexCircleRadius);
  painter.Line(fixedX, fixedY, x, y);
  painter.Circle(x, y, kVertexCircleRadius);
  movingX.Set(w, x);
  movingY.Set(w, y);
}

}  // namespace

RoofDrag RoofDragFor(const RoofPointHit& hit) {
  RoofDrag drag;
  switch (hit.code) {
    case RoofPointHit::kVertex: drag.mDragVertex = hit.vertex; break;
    case RoofPointHit::kVertexAndWall:
      drag.mDragVertex = hit.vertex;
      drag.mDragWallTop = hit.wall;
      break;
    case RoofPointHit::kWallOnly: drag.mDragWallFoot = hit.wall; break;
    default: break;
  }
  return drag;
}

void DragRoofPoint(BuildingTable& buildings, WallTable& walls, int selection, const RoofDrag& drag, float x,
                   float y, RoofDragPainter& painter) {
  if (!IsActiveBuilding(buildings, selection)) return;
  // The wall end moves first, so that the roof's corner marks below enclose its new place.
  // (Every figure is drawn in XOR: the order of the figures does not change the picture.)
  const bool topEnd = drag.mDragWallTop >= 0;
  const int wall = topEnd ? drag.mDragWallTop : drag.mDragWallFoot;
  if (wall >= 0 && wall < walls.gWallEdgeNumber) DragWallEnd(walls, wall, topEnd, x, y, painter);
  // A gripped ground end moves alone.
  const int vertex = drag.mDragWallFoot >= 0 ? -1 : drag.mDragVertex;
  WallEnclosingPainter roofPainter(painter, walls, selection);
  DragBuildingVertex(buildings, VertexPair::Image, selection, vertex, x, y, kImageScale, roofPainter);
}

void DragFlatVertex(BuildingTable& buildings, int selection, int vertex, float rate, float px, float py,
                    VertexDragPainter& painter) {
  DragBuildingVertex(buildings, VertexPair::Flat, selection, vertex, px, py, rate, painter);
}

}  // namespace umbrane
