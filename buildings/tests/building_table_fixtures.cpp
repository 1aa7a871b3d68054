/*
 * Walks the building table by its start and count columns, to name the first broken rule or to
 * copy out one building's points.
 */
#include "building_table_fixtures.h"

#include <vector>

namespace umbrane::testing {

std::string BrokenRule(const BuildingTable& table, VertexPair pair) {
  // The slot where the coming building must start, which after the loop is also the sum of all
  // counts.
  int next = 0;
  for (int k = 0; k < table.gEachTopAreaNumber; ++k) {
    const int first = table.gEachTopAreaStartNum[k];
    const int count = table.gEachTopAreaPointNum[k];
    if (first != next) return "building " + std::to_string(k) + " does not start where the one before ends";
    // A triangle passes with 4 stored points: three corners and the closing copy.
    if (count <= 3) return "building " + std::to_string(k) + " holds 3 or fewer points";
    const int last = first + count - 1;
    // Compared exactly, because the closing point must be a copy and not merely near.
    if (XsOf(table, pair)[first] != XsOf(table, pair)[last] || YsOf(table, pair)[first] != YsOf(table, pair)[last]) {
      return "building " + std::to_string(k) + " lost its closing copy";
    }
    next += count;
  }
  if (next != table.gTopAreaPointTotalNumber) return "point counts do not sum to the slot total";
  return "";
}

std::vector<std::pair<float, float>> PointsOf(const BuildingTable& table, int k, VertexPair pair) {
  std::vector<std::pair<float, float>> points;
  const int first = table.gEachTopAreaStartNum[k];
  for (int i = first; i < first + table.gEachTopAreaPointNum[k]; ++i) {
    points.emplace_back(XsOf(table, pair)[i], YsOf(table, pair)[i]);
  }
  return points;
}

}  // namespace umbrane::testing
