#pragma once
// Turns the building outlines of the plan into roof heights on the height grid: every edge
// is cut into one crossing per grid row it spans, the crossings are paired into spans,
// and every span receives its building's roof height.

#include "core/edge_crossing.h"
#include "core/computation_grid_types.h"
#include "core/site_model.h"

namespace umbrane {

// Highest column and row the rasteriser ever writes, whatever the mesh preset.
inline constexpr int kRasterLastColumn = 324;
inline constexpr int kRasterLastRow = 270;

// Where the site lies on the height grid and how wide a cell is.
struct RasterFrame {
  int centerIX = 0;
  int centerIY = 0;
  float cellSize = 1.0f;
};

// Appends the crossings of the edge from (xFrom, yFrom) to (xTo, yTo) of building
// buildingIndex. Returns false, and appends nothing, when the edge would take the table
// past kMaxEdgeCrossings.
bool RasterizeFootprintEdge(CrossingTable& table, const RasterFrame& frame, float xFrom, float yFrom,
                            float xTo, float yTo, int buildingIndex);

// Rebuilds the crossing table from the building table. Returns false, with an empty table,
// when the buildings need more than kMaxEdgeCrossings crossings. A building whose vertex
// slots do not lie inside the table's slots is skipped.
bool CollectFootprintEdgeCells(const BuildingTable& buildings, const RasterFrame& frame, CrossingTable& table);

// Writes the roof height of every marked span into the height grid. Footprints are filled
// in ascending order, so where outlines overlap the later building's height stays.
void FillFootprintSpans(const CrossingTable& table, const BuildingTable& buildings, HeightGrid& heightGrid);

// Collects, pairs and fills. The caller clears the height grid first. Returns false, and
// leaves the grid untouched, when the crossing cap is reached.
bool BuildHeightGrid(const BuildingTable& buildings, const RasterFrame& frame, CrossingTable& table,
                     HeightGrid& heightGrid);

}  // namespace umbrane
