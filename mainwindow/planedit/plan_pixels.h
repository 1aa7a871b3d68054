#pragma once
// Where a stored outline vertex lies on the plan view: the table keeps metres, the hit tests,
// the drag figures and the selection corners work in plan pixels at the display scale.

#include "core/site_model.h"

namespace umbrane {

struct PlanPixel {
  float x;
  float y;
};

inline PlanPixel SlotInPixels(const BuildingTable& table, int slot, float scale) {
  return {table.gGoogleBillTopAreaX[slot] * scale, table.gGoogleBillTopAreaY[slot] * scale};
}

// The pixel box of a selected outline, whose corners the plan marks. Both the plan drawing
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
