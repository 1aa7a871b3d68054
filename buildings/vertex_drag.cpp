#include "buildings/vertex_drag.h"

#include "buildings/outline_edits.h"
#include "buildings/plan_pixels.h"

namespace umbrane {
namespace {

void DrawLine(VertexDragPainter& painter, PlanPixel a, PlanPixel b) { painter.Line(a.x, a.y, b.x, b.y); }

// The two edges at a vertex (either may be missing) and its circle, as the selected
// outline shows them.
void DrawVertexFigure(VertexDragPainter& painter, const PlanPixel* before, PlanPixel at,
                      const PlanPixel* after) {
  if (before) DrawLine(painter, *before, at);
  painter.Circle(at.x, at.y, kVertexCircleRadius);
  if (after) DrawLine(painter, at, *after);
}

void MarkBoundingBox(const BuildingTable& table, VertexPair pair, int first, int last, float scale,
                     VertexDragPainter& painter) {
  SelectionBox box;
  for (int i = first; i <= last; ++i) {
    const PlanPixel p = SlotInPixels(table, pair, i, scale);
    box.Widen(p.x, p.y);
  }
  painter.MarkSelectionCorners(box.maxX, box.minX, box.maxY, box.minY);
}

}  // namespace

void DragBuildingVertex(BuildingTable& table, VertexPair pair, int selection, int vertex, float px, float py,
                        float scale, VertexDragPainter& painter) {
  if (!IsActiveBuilding(table, selection)) return;
  const int first = table.gEachTopAreaStartNum[selection];
  const int last = first + table.gEachTopAreaPointNum[selection] - 1;

  painter.BeginXorDrawing();
  painter.EraseSelectionCorners();

  const PlanPixel moved{px, py};
  const float metresX = px / scale;
  const float metresY = py / scale;
  const bool closedByCopy = IsClosedByCopy(table, pair, first, last);
  VertexColumn& xs = XsOf(table, pair);
  VertexColumn& ys = YsOf(table, pair);

  if (vertex == first && closedByCopy && last - first >= 2) {
    // The first vertex is also the closing copy: its edges are the one to the second
    // vertex and the one from the last real vertex to the copy.
    const PlanPixel next = SlotInPixels(table, pair, first + 1, scale);
    const PlanPixel lastReal = SlotInPixels(table, pair, last - 1, scale);
    const PlanPixel old = SlotInPixels(table, pair, first, scale);
    DrawVertexFigure(painter, &next, old, &lastReal);
    DrawVertexFigure(painter, &next, moved, &lastReal);
    xs.Set(first, metresX);
    ys.Set(first, metresY);
    xs.Set(last, metresX);
    ys.Set(last, metresY);
  } else if (vertex >= first && vertex <= last) {
    // Only edges inside this building are drawn: a vertex at either end of an open
    // outline has one edge.
    const PlanPixel old = SlotInPixels(table, pair, vertex, scale);
    PlanPixel previous{}, next{};
    const bool hasPrevious = vertex > first;
    const bool hasNext = vertex < last;
    if (hasPrevious) previous = SlotInPixels(table, pair, vertex - 1, scale);
    if (hasNext) next = SlotInPixels(table, pair, vertex + 1, scale);
    DrawVertexFigure(painter, hasPrevious ? &previous : nullptr, old, hasNext ? &next : nullptr);
    DrawVertexFigure(painter, hasPrevious ? &previous : nullptr, moved, hasNext ? &next : nullptr);
    xs.Set(vertex, metresX);
    ys.Set(vertex, metresY);
  }

  MarkBoundingBox(table, pair, first, last, scale, painter);
  painter.EndXorDrawing();
}

}  // namespace umbrane
