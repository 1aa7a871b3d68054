#pragma once
// One step of a drag in the editor's views. In the slope view a press grips a vertex of the
// selected roof, a vertex with the top end of one of its wall lines, or a wall line's ground
// end; each step moves what was gripped, redraws only what changed (XOR, so drawing a
// figure again erases it) and puts the corner marks around the roof and its wall lines.
// In the flat view only plan vertices move, as in the main window's plan.

#include <cstdint>

#include "buildings/vertex_drag.h"
#include "core/site_model.h"
#include "obliqueedit/tables/roof_hit_tests.h"

namespace umbrane {

// What a slope-view press gripped: the members mDragVertex, mDragWallTop, mDragWallFoot.
struct RoofDrag {
  std::int16_t mDragVertex = -1;
  std::int16_t mDragWallTop = -1;   // wall line whose top end follows the vertex
  std::int16_t mDragWallFoot = -1;  // wall line whose ground end is dragged
  bool IsDragging() const { return mDragVertex >= 0 || mDragWallFoot >= 0; }
};

// The grip of a press hit: a vertex; a vertex and the top end of the wall line found there;
// a wall line's ground end (also when the press was near its top end: the foot moves).
RoofDrag RoofDragFor(const RoofPointHit& hit);

// Draws the drag figures. The roof's own figures come through VertexDragPainter in the
// selection colour; the wall line's come after BeginWallDrawing.
class RoofDragPainter : public VertexDragPainter {
 public:
  // Switches to the XOR pen of the dragged wall line's colour.
  virtual void BeginWallDrawing() = 0;
};

// Moves the gripped point of the selected roof to the image point x, y.
void DragRoofPoint(BuildingTable& buildings, WallTable& walls, int selection, const RoofDrag& drag, float x,
                   float y, RoofDragPainter& painter);

// Moves plan vertex slot `vertex` of the selected footprint to the flat-view point px, py
// (pixels at `rate`); the first vertex takes its closing copy along.
void DragFlatVertex(BuildingTable& buildings, int selection, int vertex, float rate, float px, float py,
                    VertexDragPainter& painter);

}  // namespace umbrane
