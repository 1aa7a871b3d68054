#pragma once
// One step of dragging a vertex of the selected building. The view shows the selected
// outline in XOR, so the step redraws only what changes: the edges at the vertex and its
// circle are drawn once more at the old place (which erases them) and once at the new one,
// and the selection corner marks are taken away and put around the new bounding box.

#include "core/site_model.h"
#include "core/vertex_pair.h"

namespace umbrane {

// Where the drag feedback is drawn; positions in plan pixels, y up.
class VertexDragPainter {
 public:
  virtual ~VertexDragPainter() = default;
  // Switches to the XOR pen of the selection colour, keeping the view's line width.
  virtual void BeginXorDrawing() = 0;
  virtual void EraseSelectionCorners() = 0;
  virtual void Line(float x1, float y1, float x2, float y2) = 0;
  virtual void Circle(float centreX, float centreY, float radius) = 0;
  virtual void MarkSelectionCorners(float maxX, float minX, float maxY, float minY) = 0;
  // Back to the copy pen.
  virtual void EndXorDrawing() = 0;
};

// Radius of the circle the selected outline shows at each vertex, pixels.
constexpr float kVertexCircleRadius = 2.0f;

// Moves slot vertex of the selected building to the pixel point px, py (stored in the
// pair's units, pixels divided by scale).
// Dragging the first vertex moves the closing copy with it. Without a valid selection
// nothing is drawn or moved; a slot outside the building moves nothing.
void DragBuildingVertex(BuildingTable& table, VertexPair pair, int selection, int vertex, float px, float py,
                        float scale, VertexDragPainter& painter);

}  // namespace umbrane
