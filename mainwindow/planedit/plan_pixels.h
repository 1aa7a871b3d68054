#pragma once
// Where a stored outline vertex lies on the plan view: the table keeps metres, the hit tests
// and the drag figures work in plan pixels at the current display scale.

#include "core/site_model.h"

namespace umbrane {

struct PlanPixel {
  float x;
  float y;
};

inline PlanPixel SlotInPixels(const BuildingTable& table, int slot, float scale) {
  return {table.gGoogleBillTopAreaX[slot] * scale, table.gGoogleBillTopAreaY[slot] * scale};
}

}  // namespace umbrane
