#pragma once
// Small building tables for the plan-edit tests, and a check of the table's rules.

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "core/site_model.h"

namespace umbrane::testing {

using Outline = std::initializer_list<std::pair<float, float>>;

// Appends a building with the given stored points (metres) and height.
void AppendBuilding(BuildingTable& table, Outline points, float height = 10.0f);

// Empty when the table keeps its rules: buildings contiguous from slot 0, counts summing
// to the slot total, every outline closed by a copy of its first vertex and holding more
// than 3 stored points. Otherwise a description of the first broken rule.
std::string BrokenRule(const BuildingTable& table);

// The stored points of building k, metres.
std::vector<std::pair<float, float>> PointsOf(const BuildingTable& table, int k);

}  // namespace umbrane::testing
