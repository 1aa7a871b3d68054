#include "mainwindow/planedit/vertex_drag.h"

#include "mainwindow/planedit/outline_edits.h"

namespace umbrane {
namespace {

struct Pixel {
  float x;
  float y;
};

Pixel SlotPixel(const BuildingTable& table, int slot, float scale) {
  return {table.gGoogleBillTopAreaX[slot] * scale, table.gGoogleBillTopAreaY[slot] * scale};
}

void DrawLine(VertexDragPainter& painter, Pixel a, Pixel b) { painter.Line(a.x, a.y, b.x, b.y); }

// The two edges at a vertex (either may be missing) and its circle, as the selected
// outline shows them.
void DrawVertexFigure(VertexDragPainter& painter, const Pixel* before, Pixel at,
                      const Pixel* after) {
  if (before) DrawLine(painter, *before, at);
  painter.Circle(at.x, at.y, kVertexCircleRadius);
  if (after) DrawLine(painter, at, *after);
}

void MarkBoundingBox(const BuildingTable& table, int first, int last, float scale,
                     VertexDragPainter& painter) {
  // Seeded as the plan drawing seeds it, so that both mark the same corners.
  float maxX = -999.0f, minX = 999.0f, maxY = -999.0f, minY = 999.0f;
  for (int i = first; i <= last; ++i) {
    const Pixel p = SlotPixel(table, i, scale);
    if (p.x > maxX) maxX = p.x;
    if (p.x < minX) minX = p.x;
    if (p.y > maxY) maxY = p.y;
    if (p.y < minY) minY = p.y;
  }
  painter.MarkSelectionCorners(maxX, minX, maxY, minY);
}

}  // namespace

void DragBuildingVertex(BuildingTable& table, int selection, int vertex, float px, float py,
                        float scale, VertexDragPainter& painter) {
  if (!IsActiveBuilding(table, selection)) return;
  const int first = table.gEachTopAreaStartNum[selection];
  const int last = first + table.gEachTopAreaPointNum[selection] - 1;

  painter.BeginXorDrawing();
  painter.EraseSelectionCorners();

  const Pixel moved{px, py};
  const float metresX = px / scale;
  const float metresY = py / scale;
  const bool closedByCopy =
      last > first && table.gGoogleBillTopAreaX[first] == table.gGoogleBillTopAreaX[last] &&
      table.gGoogleBillTopAreaY[first] == table.gGoogleBillTopAreaY[last];

  if (vertex == first && closedByCopy && last - first >= 2) {
    // The first vertex is also the closing copy: its edges are the one to the second
    // vertex and the one from the last real vertex to the copy.
    const Pixel next = SlotPixel(table, first + 1, scale);
    const Pixel lastReal = SlotPixel(table, last - 1, scale);
    const Pixel old = SlotPixel(table, first, scale);
    DrawVertexFigure(painter, &next, old, &lastReal);
    DrawVertexFigure(painter, &next, moved, &lastReal);
    table.gGoogleBillTopAreaX.Set(first, metresX);
    table.gGoogleBillTopAreaY.Set(first, metresY);
    table.gGoogleBillTopAreaX.Set(last, metresX);
    table.gGoogleBillTopAreaY.Set(last, metresY);
  } else if (vertex >= first && vertex <= last) {
    // Only edges inside this building are drawn: a vertex at either end of an open
    // outline has one edge.
    const Pixel old = SlotPixel(table, vertex, scale);
    Pixel previous{}, next{};
    const bool hasPrevious = vertex > first;
    const bool hasNext = vertex < last;
    if (hasPrevious) previous = SlotPixel(table, vertex - 1, scale);
    if (hasNext) next = SlotPixel(table, vertex + 1, scale);
    DrawVertexFigure(painter, hasPrevious ? &previous : nullptr, old, hasNext ? &next : nullptr);
    DrawVertexFigure(painter, hasPrevious ? &previous : nullptr, moved, hasNext ? &next : nullptr);
    table.gGoogleBillTopAreaX.Set(vertex, metresX);
    table.gGoogleBillTopAreaY.Set(vertex, metresY);
  }

  MarkBoundingBox(table, first, last, scale, painter);
  painter.EndXorDrawing();
}

}  // namespace umbrane
