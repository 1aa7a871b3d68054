#pragma once
// Buildings for the window and drawing tests, appended the way the plan editor stores them:
// contiguous slots, closing copy included when the caller gives one.

#include <cstdint>
#include <utility>
#include <vector>

#include "core/site_model.h"

namespace umbrane::test {

inline void AddBuilding(BuildingTable& table, const std::vector<std::pair<float, float>>& points, float height) {
  const int k = table.gEachTopAreaNumber;
  const int first = table.gTopAreaPointTotalNumber;
  table.gEachTopAreaStartNum.Set(k, static_cast<std::int16_t>(first));
  table.gEachTopAreaPointNum.Set(k, static_cast<std::int16_t>(points.size()));
  table.gEachClosedTopAreaSTS.Set(k, 1);
  table.gFlatTopHeight.Set(k, height);
  for (std::size_t p = 0; p < points.size(); ++p) {
    table.gGoogleBillTopAreaX.Set(first + static_cast<int>(p), points[p].first);
    table.gGoogleBillTopAreaY.Set(first + static_cast<int>(p), points[p].second);
  }
  table.gEachTopAreaNumber = static_cast<std::int16_t>(k + 1);
  table.gTopAreaPointTotalNumber = static_cast<std::int16_t>(first + points.size());
}

}  // namespace umbrane::test
