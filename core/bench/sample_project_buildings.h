/*
 * Fills a table with six fixed outlines, each a ring of x, y corners that repeats its first corner
 * to close, followed by one float for the whole block; x stays beyond 12 either side of zero, so
 * the origin lies outside them all.
 */
#pragma once
// The buildings of the program's built-in sample project (six flat-roof blocks around the
// site), as the benchmark's realistic scene.

#include "core/site_model.h"
#include "core/testing/building_table_builder.h"

namespace umbrane::bench {

inline void LoadSampleProjectBuildings(BuildingTable& table) {
  using testing::AppendBuilding;
  AppendBuilding(table, {{15.6f, -18.9f}, {14.6f, -29.7f}, {34.3f, -31.4f}, {34.7f, -26.8f}, {37.4f, -26.6f},
                         {38.0f, -21.0f}, {15.6f, -18.9f}}, 26.4f);
  AppendBuilding(table, {{16.5f, -7.1f}, {15.8f, -18.1f}, {36.5f, -20.1f}, {37.7f, -8.5f}, {16.5f, -7.1f}}, 27.3f);
  AppendBuilding(table, {{12.7f, 28.2f}, {18.2f, 20.7f}, {35.3f, 19.9f}, {39.9f, 55.0f}, {15.6f, 57.3f},
                         {12.7f, 28.2f}}, 23.3f);
  AppendBuilding(table, {{-31.6f, 43.3f}, {-31.8f, 39.6f}, {-27.1f, 39.3f}, {-28.4f, 23.4f}, {-22.1f, 23.1f},
                         {-21.2f, 43.3f}, {-31.6f, 43.3f}}, 27.2f);
  // Fits the notch of the L-shaped block before it, 1.2 away at y = 23.4 (-29.6 against -28.4).
  AppendBuilding(table, {{-38.9f, 38.0f}, {-39.6f, 24.0f}, {-29.6f, 23.4f}, {-28.8f, 37.3f}, {-38.9f, 38.0f}}, 26.9f);
  // Runs clockwise with y up, the other five counter-clockwise.
  AppendBuilding(table, {{-45.1f, -22.2f}, {-26.7f, -23.5f}, {-25.7f, -11.3f}, {-15.6f, -12.1f}, {-17.5f, -36.9f},
                         {-46.2f, -34.8f}, {-45.1f, -22.2f}}, 27.0f);
}

}  // namespace umbrane::bench
