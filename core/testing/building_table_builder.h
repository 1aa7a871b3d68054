#pragma once
// Builds building tables for tests, the scenario runner and the benchmark: outlines are
// appended one after another the way the editors store them. The one place that knows how
// a test puts a building into the table, so every suite fills it the same way.

#include <cstdint>
#include <utility>
#include <vector>

#include "core/site_model.h"
#include "core/vertex_pair.h"

namespace umbrane::testing {

using Outline = std::vector<std::pair<float, float>>;

// Appends one building whose stored vertices are the given points (a closed outline repeats
// its first point at the end) in the given vertex pair, the site pair unless a test of the
// editor's views names another. Returns its index, or -1 when the table is full.
inline int AppendBuilding(BuildingTable& table, const Outline& points, float height = 10.0f,
                          VertexPair pair = VertexPair::Site) {
  const int building = table.gEachTopAreaNumber;
  const int start = table.gTopAreaPointTotalNumber;
  const int count = static_cast<int>(points.size());
  if (building >= BuildingTable::kBuildings || start + count > BuildingTable::kVertexSlots) return -1;
  for (int i = 0; i < count; ++i) {
    XsOf(table, pair).Set(start + i, points[static_cast<std::size_t>(i)].first);
    YsOf(table, pair).Set(start + i, points[static_cast<std::size_t>(i)].second);
  }
  table.gEachTopAreaStartNum.Set(building, static_cast<std::int16_t>(start));
  table.gEachTopAreaPointNum.Set(building, static_cast<std::int16_t>(count));
  table.gEachClosedTopAreaSTS.Set(building, 1);
  table.gFlatTopHeight.Set(building, height);
  table.gEachTopAreaNumber = static_cast<std::int16_t>(building + 1);
  table.gTopAreaPointTotalNumber = static_cast<std::int16_t>(start + count);
  return building;
}

}  // namespace umbrane::testing
