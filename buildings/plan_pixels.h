#pragma once
// Where a stored outline vertex lies on a view: the table keeps metres (or image pixels), the
// hit tests, the drag figures and the selection corners work in view pixels at the view's
// scale (1 for a view that shows the pair's own units).

#include "core/site_model.h"
#include "core/vertex_pair.h"

namespace umbrane {

struct PlanPixel {
  float x;
  float y;
};

inline PlanPixel SlotInPixels(const BuildingTable& table, VertexPair pair, int slot, float scale) {
  return {XsOf(table, pair)[slot] * scale, YsOf(table, pair)[slot] * scale};
}

// The pixel box of a selected outline, whose corners the view marks. Both the plan drawing
// and the vertex drag seed and widen it this way, so that both mark the same corners.
struct SelectionBox {
  float maxX = -999;
  float minX = 999;
  float maxY = -999;
  float minY = 999;

  void Widen(float x, float y) {
    if (x > maxX) maxX = x;
    if (x < minX) minX = x;
    if (y > maxY) maxY = y;
    if (y < minY) minY = y;
  }
};

}  // namespace umbrane
