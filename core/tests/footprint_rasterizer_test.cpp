/*
 * Checks the way from building outlines to a grid of heights. Edges are first turned into a table
 * of crossings in cell units, the crossings are paired row by row, and the spans between them are
 * filled with the building's height. Some tests look at the raw table to fix its order and
 * rounding, others at the filled cells. The rest cover positions off the grid, damaged slot ranges
 * and the limit on the table size.
 */
#include "core/footprint_rasterizer.h"

#include <gtest/gtest.h>

#include <limits>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "core/testing/building_table_builder.h"

namespace umbrane {
namespace {

using testing::AppendBuilding;
using testing::Outline;

// Position (0, 0) falls in cell (162, 135) and a cell is 1 m wide, so x = 3 is column 165.
constexpr RasterFrame kSmallFrame{162, 135, 1.0f};
// Both end cells of a span are filled, so this 3 by 2 m outline covers 4 by 3 cells.
const Outline kRectangle = {{0, 0}, {3, 0}, {3, 2}, {0, 2}, {0, 0}};

using Cell = std::pair<int, int>;  // (column, row)

std::set<Cell> CellsHolding(const HeightGrid& heights, float height) {
  std::set<Cell> cells;
  for (int column = 0; column <= 330; ++column) {
    for (int row = 0; row <= 270; ++row) {
      if (heights.Get(column, row) == height) cells.insert({column, row});
    }
  }
  return cells;
}

std::set<Cell> Block(int firstColumn, int lastColumn, int firstRow, int lastRow) {
  std::set<Cell> cells;
  for (int c = firstColumn; c <= lastColumn; ++c) {
    for (int r = firstRow; r <= lastRow; ++r) cells.insert({c, r});
  }
  return cells;
}

// Runs the whole rasteriser on the outlines (all of height 10) and returns the filled cells.
std::set<Cell> Rasterize(const std::vector<Outline>& outlines, CrossingTable* tableOut = nullptr) {
  BuildingTable buildings;
  for (const Outline& outline : outlines) AppendBuilding(buildings, outline, 10.0f);
  CrossingTable table;
  HeightGrid heights;
  // An ASSERT macro returns without a value and will not compile in a function that returns a set,
  // so a failure here is reported and the helper goes on.
  EXPECT_TRUE(BuildHeightGrid(buildings, kSmallFrame, table, heights));
  if (tableOut != nullptr) *tableOut = table;
  return CellsHolding(heights, 10.0f);
}

// Leaves out the group size and mark, so the comparison covers just what the edges wrote.
std::vector<std::tuple<int, int, int, int>> Rows(const CrossingTable& table) {
  std::vector<std::tuple<int, int, int, int>> rows;
  for (const EdgeCrossing& c : table) rows.emplace_back(c.footprint, c.column, c.row, c.direction);
  return rows;
}

TEST(CollectFootprintEdgeCells, ClosedRectangleWritesTenRowsInEdgeOrder) {
  BuildingTable buildings;
  AppendBuilding(buildings, kRectangle, 10.0f);
  CrossingTable table;
  ASSERT_TRUE(CollectFootprintEdgeCells(buildings, kSmallFrame, table));
  // A horizontal edge writes its two ends with direction 0. A vertical edge writes every row
  // including both ends, so the total is 2 + 3 + 2 + 3. The left side falls and gets -1, yet its
  // rows are still listed upwards from 135.
  const std::vector<std::tuple<int, int, int, int>> expected = {
      {1, 162, 135, 0},  {1, 165, 135, 0},  {1, 165, 135, 1}, {1, 165, 136, 1},  {1, 165, 137, 1},
      {1, 165, 137, 0},  {1, 162, 137, 0},  {1, 162, 135, -1}, {1, 162, 136, -1}, {1, 162, 137, -1}};
  EXPECT_EQ(Rows(table), expected);
  for (const EdgeCrossing& c : table) {
    EXPECT_EQ(c.groupSize, 0);
    EXPECT_EQ(c.spanMark, 0);
  }
}

TEST(BuildHeightGrid, FilledCellsOfTheOutlines) {
  struct Case {
    std::string name;
    std::vector<Outline> outlines;
    std::set<Cell> cells;
  };
  std::set<Cell> triangle;
  for (int row = 135; row <= 139; ++row) {
    // The slanted side follows x + y = 4, so the last column drops from 166 in row 135 to 162 in
    // row 139.
    for (int column = 162; column <= 166 - (row - 135); ++column) triangle.insert({column, row});
  }
  // The vertices fall in rows 135, 136 and 137, as 1.2 rounds to 1. The tip at x = 5 is reached in
  // row 136 alone; the rows above and below keep one cell.
  std::set<Cell> kite = Block(162, 167, 136, 136);
  kite.insert({162, 135});
  kite.insert({162, 137});
  // Without the closing vertex the left side is missing. Row 136 then has a single crossing at
  // column 165 and stays empty, while the horizontal edges still fill rows 135 and 137.
  std::set<Cell> openRectangle = Block(162, 165, 135, 135);
  for (const Cell& c : Block(162, 165, 137, 137)) openRectangle.insert(c);

  const std::vector<Case> cases = {
      {"closed rectangle", {kRectangle}, Block(162, 165, 135, 137)},
      {"triangle", {{{0, 0}, {4, 0}, {0, 4}, {0, 0}}}, triangle},
      {"sloped edges over one row step", {{{0, 0}, {5, 1.2f}, {0, 2}, {0, 0}}}, kite},
      {"rectangle without its closing vertex", {{{0, 0}, {3, 0}, {3, 2}, {0, 2}}}, openRectangle},
      {"repeated vertex", {{{0, 0}, {3, 0}, {3, 0}, {3, 2}, {0, 2}, {0, 0}}}, Block(162, 165, 135, 137)},
      {"single vertex", {{{1, 1}}}, {}},
      {"no building", {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Rasterize(c.outlines), c.cells);
  }
}

TEST(RasterizeFootprintEdge, VertexRowsRoundHalfToEven) {
  // 2.5 goes to 2 and 3.5 to 4, giving rows 137 and 139. Rounding halves upwards would put the
  // first in row 138.
  const std::vector<std::pair<float, int>> cases = {{2.5f, 137}, {3.5f, 139}, {-2.5f, 133}, {-3.5f, 131}};
  for (const auto& [y, row] : cases) {
    CrossingTable table;
    ASSERT_TRUE(RasterizeFootprintEdge(table, kSmallFrame, 0, y, 1, y, 0));
    ASSERT_EQ(table.size(), 2u);
    EXPECT_EQ(table[0].row, row) << "y = " << y;
  }
}

TEST(RasterizeFootprintEdge, SlopedEdgeWithinOneRowUsesThePreviousVertexColumn) {
  CrossingTable table;
  ASSERT_TRUE(RasterizeFootprintEdge(table, kSmallFrame, 0, 0.2f, 3, 0.4f, 0));
  ASSERT_TRUE(RasterizeFootprintEdge(table, kSmallFrame, 3, 0.4f, 0, 0.2f, 0));
  // Both ends round to row 135, but the edge is not level, so it writes one crossing with a sign
  // instead of two with 0. The column is that of the vertex the edge starts from, 162 and then
  // 165.
  const std::vector<std::tuple<int, int, int, int>> expected = {{1, 162, 135, 1}, {1, 165, 135, -1}};
  EXPECT_EQ(Rows(table), expected);
}

TEST(RasterizeFootprintEdge, ZeroLengthEdgeWritesTwoHorizontalCrossingsInOneCell) {
  CrossingTable table;
  ASSERT_TRUE(RasterizeFootprintEdge(table, kSmallFrame, 3, 0, 3, 0, 4));
  // The last argument is the zero-based building index, so 4 is stored as footprint 5.
  const std::vector<std::tuple<int, int, int, int>> expected = {{5, 165, 135, 0}, {5, 165, 135, 0}};
  EXPECT_EQ(Rows(table), expected);
}

TEST(BuildHeightGrid, LaterBuildingWinsWhereFootprintsOverlap) {
  BuildingTable buildings;
  AppendBuilding(buildings, kRectangle, 10.0f);
  // Height 0 is written like any other height, so the second building clears columns 163 to 165
  // and leaves 162.
  AppendBuilding(buildings, {{1, 0}, {3, 0}, {3, 2}, {1, 2}, {1, 0}}, 0.0f);
  CrossingTable table;
  HeightGrid heights;
  ASSERT_TRUE(BuildHeightGrid(buildings, kSmallFrame, table, heights));
  EXPECT_EQ(CellsHolding(heights, 10.0f), Block(162, 162, 135, 137));
}

TEST(CollectFootprintEdgeCells, FootprintsOffTheGridLandOnTheBorder) {
  CrossingTable table;
  BuildingTable east;
  AppendBuilding(east, {{170, 0}, {175, 0}, {175, 3}, {170, 3}, {170, 0}}, 10.0f);
  ASSERT_TRUE(CollectFootprintEdgeCells(east, kSmallFrame, table));
  // x = 170 would be column 332, which is held at the last column, 324.
  for (const EdgeCrossing& c : table) EXPECT_EQ(c.column, 324);

  BuildingTable west;
  AppendBuilding(west, {{-175, 0}, {-170, 0}, {-170, 3}, {-175, 3}, {-175, 0}}, 10.0f);
  // The table still holds the eastern rows here. The check for column 0 passes only because
  // collecting starts by emptying it.
  ASSERT_TRUE(CollectFootprintEdgeCells(west, kSmallFrame, table));
  for (const EdgeCrossing& c : table) EXPECT_EQ(c.column, 0);

  // Rows south of the grid are counted and all written on row 0.
  BuildingTable south;
  // The sides run from row 135 - 140 = -5 to row 5. The six rows from -5 to 0 all land on row 0,
  // so none of them is dropped.
  AppendBuilding(south, {{0, -140}, {3, -140}, {3, -130}, {0, -130}, {0, -140}}, 10.0f);
  ASSERT_TRUE(CollectFootprintEdgeCells(south, kSmallFrame, table));
  int onRowZeroOfEastSide = 0;
  for (const EdgeCrossing& c : table) {
    EXPECT_GE(c.row, 0);
    if (c.row == 0 && c.column == 165 && c.direction == 1) ++onRowZeroOfEastSide;
  }
  EXPECT_EQ(onRowZeroOfEastSide, 6);  // rows -5..0 of the east side
}

TEST(BuildHeightGrid, RunWithoutBuildingsLeavesTheClearedGridEmpty) {
  BuildingTable buildings;
  // The leftover row has to disappear even though there is no building to replace it.
  CrossingTable table = {{1, 2, 3, 1, 0, 0}};
  HeightGrid heights;
  ASSERT_TRUE(BuildHeightGrid(buildings, kSmallFrame, table, heights));
  EXPECT_TRUE(table.empty());
  EXPECT_TRUE(CellsHolding(heights, 0.0f).size() == 331u * 271u);
}

TEST(CollectFootprintEdgeCells, StopsAtTheCapInsteadOfAPartialTable) {
  // An edge that spans more rows than the cap allows, as a damaged file could give.
  BuildingTable buildings;
  AppendBuilding(buildings, kRectangle, 10.0f);
  // At 1 m per cell the long edges need about ten million rows each. The valid rectangle before
  // them must not remain in the table or the grid either.
  AppendBuilding(buildings, {{0, 0}, {0, 1.0e7f}, {1, 0}, {0, 0}}, 10.0f);
  CrossingTable table;
  HeightGrid heights;
  EXPECT_FALSE(BuildHeightGrid(buildings, kSmallFrame, table, heights));
  EXPECT_TRUE(table.empty());
  EXPECT_TRUE(CellsHolding(heights, 10.0f).empty());

  // Just under the cap still works.
  BuildingTable tall;
  AppendBuilding(tall, {{0, 0}, {0, 2.0e6f}, {1, 2.0e6f}, {1, 0}, {0, 0}}, 10.0f);
  EXPECT_TRUE(CollectFootprintEdgeCells(tall, kSmallFrame, table));
  // The two tall sides write 2000001 rows each, and the two horizontal edges add four.
  EXPECT_EQ(table.size(), 4000006u);
}

TEST(CollectFootprintEdgeCells, HugeAndNonFiniteCoordinatesSaturate) {
  BuildingTable buildings;
  const float huge = std::numeric_limits<float>::max();
  // Converting an out-of-range or infinite float to an integer is undefined in C++, so the value
  // must be limited before the conversion. The two edges give four crossings, and the positive
  // extremes land on 324, the negative on 0.
  AppendBuilding(buildings, {{huge, 0}, {-huge, 0}, {std::numeric_limits<float>::infinity(), 0}}, 10.0f);
  CrossingTable table;
  ASSERT_TRUE(CollectFootprintEdgeCells(buildings, kSmallFrame, table));
  ASSERT_EQ(table.size(), 4u);
  EXPECT_EQ(table[0].column, 324);
  EXPECT_EQ(table[1].column, 0);
  EXPECT_EQ(table[3].column, 324);
}

TEST(CollectFootprintEdgeCells, SkipsBuildingsWithInvalidSlotRanges) {
  BuildingTable buildings;
  AppendBuilding(buildings, kRectangle, 10.0f);
  AppendBuilding(buildings, kRectangle, 20.0f);
  AppendBuilding(buildings, kRectangle, 30.0f);
  buildings.gEachTopAreaPointNum.Set(0, -3);       // negative count
  buildings.gEachTopAreaStartNum.Set(1, 1999);    // runs past slot 2000
  CrossingTable table;
  ASSERT_TRUE(CollectFootprintEdgeCells(buildings, kSmallFrame, table));
  ASSERT_EQ(table.size(), 10u);
  // Skipped buildings still use up their numbers. If the third were renumbered to 1, it would be
  // filled with the height of the first.
  for (const EdgeCrossing& c : table) EXPECT_EQ(c.footprint, 3);
}

}  // namespace
}  // namespace umbrane
