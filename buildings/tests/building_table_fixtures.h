#pragma once
// A check of the building table's rules and a read-back of one building, for the tests of
// the building edits and of the windows that use them; tables are filled with the shared
// AppendBuilding. Both look at one vertex pair, the site pair unless a test names another.

#include <string>
#include <utility>
#include <vector>

#include "core/site_model.h"
#include "core/testing/building_table_builder.h"
#include "core/vertex_pair.h"

namespace umbrane::testing {

// Empty when the table keeps its rules: buildings contiguous from slot 0, counts summing
// to the slot total, every outline closed by a copy of its first vertex and holding more
// than 3 stored points. Otherwise a description of the first broken rule.
std::string BrokenRule(const BuildingTable& table, VertexPair pair = VertexPair::Site);

// The stored points of building k.
std::vector<std::pair<float, float>> PointsOf(const BuildingTable& table, int k,
                                              VertexPair pair = VertexPair::Site);

}  // namespace umbrane::testing
