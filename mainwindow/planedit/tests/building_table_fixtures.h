#pragma once
// A check of the building table's rules and a read-back of one building, for the plan-edit
// tests; tables are filled with the shared AppendBuilding.

#include <string>
#include <utility>
#include <vector>

#include "core/site_model.h"
#include "core/testing/building_table_builder.h"

namespace umbrane::testing {

// Empty when the table keeps its rules: buildings contiguous from slot 0, counts summing
// to the slot total, every outline closed by a copy of its first vertex and holding more
// than 3 stored points. Otherwise a description of the first broken rule.
std::string BrokenRule(const BuildingTable& table);

// The stored points of building k, metres.
std::vector<std::pair<float, float>> PointsOf(const BuildingTable& table, int k);

}  // namespace umbrane::testing
