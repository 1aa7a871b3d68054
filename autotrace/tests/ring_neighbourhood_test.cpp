#include "autotrace/ring_neighbourhood.h"

#include <gtest/gtest.h>

#include <vector>

namespace umbrane {
namespace {

std::vector<RingOffset> RingCells(const RingTables& tables, int ring) {
  std::vector<RingOffset> cells;
  for (int i = 0; i < 8 * ring; ++i) cells.push_back(tables.Cell(ring, i));
  return cells;
}

TEST(RingTables, RingsOneAndTwoRunCounterClockwiseFromTheUpperRightCorner) {
  const RingTables tables;
  EXPECT_EQ(RingCells(tables, 1), (std::vector<RingOffset>{{1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}, {1, -1}, {1, 0}}));
  EXPECT_EQ(RingCells(tables, 2), (std::vector<RingOffset>{{2, 2}, {1, 2}, {0, 2}, {-1, 2}, {-2, 2}, {-2, 1}, {-2, 0}, {-2, -1},
                                                           {-2, -2}, {-1, -2}, {0, -2}, {1, -2}, {2, -2}, {2, -1}, {2, 0}, {2, 1}}));
  for (int ring = 1; ring <= 4; ++ring) {
    for (int i = 0; i < 8 * ring; ++i) EXPECT_EQ(RingIndexOf(ring, tables.Cell(ring, i)), i) << ring << ' ' << i;
  }
  EXPECT_EQ(tables.Spread(1), (std::vector<int>{0, -1, 1}));
  EXPECT_EQ(tables.Spread(2), (std::vector<int>{0, -1, 1, -2, 2}));
  EXPECT_EQ(tables.Spread(3), (std::vector<int>{0, -1, 1, -2, 2, -3, 3}));
}

TEST(RingTables, MapsGeneratedFromTheProjectionRuleMatchTheProgramsTables) {
  const RingTables tables;
  const std::vector<int> ring1Order = {1, 3, 5, 7, 0, 2, 4, 6};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(tables.Ring1Order(i), ring1Order[static_cast<std::size_t>(i)]);
  for (int k = 0; k < 8; ++k) {
    for (int target = 2; target <= 4; ++target) EXPECT_EQ(tables.StartIndex(1, k, target), target * k);
  }
  struct Row {
    int from, to;
    std::vector<int> starts;
  };
  const std::vector<Row> literal = {
      {2, 3, {0, 2, 3, 4, 6, 8, 9, 10, 12, 14, 15, 16, 18, 20, 21, 22}},
      {2, 4, {0, 3, 4, 5, 8, 11, 12, 13, 16, 19, 20, 21, 24, 27, 28, 29}},
      {3, 2, {0, 0, 1, 2, 3, 4, 4, 4, 5, 6, 7, 8, 8, 8, 9, 10, 11, 12, 12, 12, 13, 14, 15, 0}},
      {3, 4, {0, 2, 3, 4, 5, 6, 8, 10, 11, 12, 13, 14, 16, 18, 19, 20, 21, 22, 24, 26, 27, 28, 29, 30}},
      {4, 2, {0, 0, 0, 1, 2, 3, 4, 4, 4, 4, 4, 5, 6, 7, 8, 8, 8, 8, 8, 9, 10, 11, 12, 12, 12, 12, 12, 13, 14, 15, 0, 0}},
      {4, 3, {0, 0, 1, 2, 3, 4, 5, 6, 6, 6, 7, 8, 9, 10, 11, 12, 12, 12, 13, 14, 15, 16, 17, 18, 18, 18, 19, 20, 21, 22, 23, 0}},
  };
  for (const Row& row : literal) {
    for (std::size_t k = 0; k < row.starts.size(); ++k) {
      EXPECT_EQ(tables.StartIndex(row.from, static_cast<int>(k), row.to), row.starts[k]) << row.from << "->" << row.to << " k=" << k;
    }
  }
  for (int ring = 2; ring <= 4; ++ring) {
    for (int k = 0; k < 8 * ring; ++k) EXPECT_EQ(tables.StartIndex(ring, k, ring), k);
  }
}

class RingSearch : public ::testing::Test {
 protected:
  RingTables tables;
  PixelClassMap map;
};

TEST_F(RingSearch, RingOneIgnoresTheLastDirectionAndBeatsEveryOuterCell) {
  map.SetClass(100, 101, kBoundary);  // (0, +1)
  map.SetClass(101, 101, kBoundary);  // (+1, +1)
  map.SetClass(102, 100, kBoundary);  // (+2, 0): straight ahead after a step right in ring 2
  std::int16_t code = 1, index = 14;
  int u = 100, v = 100;
  ASSERT_EQ(FindNearClass3Pixel(tables, map, code, index, u, v), 1);
  EXPECT_EQ(code, 0);
  EXPECT_EQ(index, 1);
  EXPECT_EQ(u, 100);
  EXPECT_EQ(v, 101);
}

TEST_F(RingSearch, OuterRingsStartAtTheMappedCellAndAlternateOutwards) {
  // After a step to ring-2 cell 5 the ring-3 search visits 8, 7, 9, 6, 10, ...: with two of
  // those cells marked, the earlier in that order wins.
  struct Case {
    std::vector<int> marked;  // ring-3 cells
    int expected;
  };
  const std::vector<Case> cases = {{{7, 9}, 7}, {{9, 6}, 9}, {{6, 10}, 6}, {{10, 8}, 8}, {{20}, 20}};
  for (const Case& c : cases) {
    PixelClassMap fresh;
    for (const int i : c.marked) {
      const RingOffset d = tables.Cell(3, i);
      fresh.SetClass(100 + d.du, 100 + d.dv, kBoundary);
    }
    std::int16_t code = 1, index = 5;
    int u = 100, v = 100;
    ASSERT_EQ(FindNearClass3Pixel(tables, fresh, code, index, u, v), 1);
    EXPECT_EQ(code, 2);
    EXPECT_EQ(index, c.expected);
  }
  // After a step to ring-4 cell 28 (+4, 0) the ring-2 search starts at (+2, 0) and ring 3 at (+3, 0).
  EXPECT_EQ(tables.StartIndex(4, 28, 2), 14);
  EXPECT_EQ(tables.Cell(2, 14), (RingOffset{2, 0}));
  EXPECT_EQ(tables.StartIndex(4, 28, 3), 21);
  EXPECT_EQ(tables.Cell(3, 21), (RingOffset{3, 0}));
  // The opposite cell comes last: with it and its neighbour marked, the neighbour wins.
  PixelClassMap opposite;
  opposite.SetClass(100 - 2, 100, kTraced);      // ring-2 cell 6, opposite of 14
  opposite.SetClass(100 - 2, 100 + 1, kTraced);  // ring-2 cell 5
  std::int16_t code = 3, index = 28;
  int u = 100, v = 100;
  ASSERT_EQ(FindNearClass4Pixel(tables, opposite, code, index, u, v), 1);
  EXPECT_EQ(index, 5);
}

TEST_F(RingSearch, CellsOutsideTheSearchedRowsAndColumnsAreSkipped) {
  // Rows 391..400 belong to the grid but not to the ring searches.
  map.SetClass(250, 392, kBoundary);
  std::int16_t code = 0, index = 0;
  int u = 250, v = 389;
  EXPECT_EQ(FindNearClass3Pixel(tables, map, code, index, u, v), 0);
  EXPECT_EQ(u, 250);
  EXPECT_EQ(v, 389);
  // At u = 0 nothing to the left is tested; the cell to the right is found.
  map.SetClass(1, 100, kBoundary);
  u = 0;
  v = 100;
  ASSERT_EQ(FindNearClass3Pixel(tables, map, code, index, u, v), 1);
  EXPECT_EQ(u, 1);
}

TEST_F(RingSearch, AnIsolatedPixelFindsNothingAndKeepsItsArguments) {
  map.SetClass(100, 100, kBoundary);
  std::int16_t code = 2, index = 17;
  int u = 100, v = 100;
  EXPECT_EQ(FindNearClass3Pixel(tables, map, code, index, u, v), 0);
  EXPECT_EQ(code, 2);
  EXPECT_EQ(index, 17);
  EXPECT_EQ(u, 100);
  EXPECT_EQ(v, 100);
}

TEST_F(RingSearch, PreviousRowsPreferTheNearerRowThenTheLeftSide) {
  int fu = -7, fv = -7;
  map.SetClass(99, 99, kTraced);
  map.SetClass(101, 99, kTraced);
  map.SetClass(100, 98, kTraced);
  ASSERT_EQ(FindClass4PixelInPrevRows(tables, map, 100, 100, fu, fv), 1);
  EXPECT_EQ(fu, 99);
  EXPECT_EQ(fv, 99);
  // Three rows down and three columns aside still touches; four rows down does not.
  PixelClassMap far;
  far.SetClass(103, 97, kTraced);
  EXPECT_EQ(FindClass4PixelInPrevRows(tables, far, 100, 100, fu, fv), 1);
  PixelClassMap tooFar;
  tooFar.SetClass(100, 96, kTraced);
  fu = fv = -7;
  EXPECT_EQ(FindClass4PixelInPrevRows(tables, tooFar, 100, 100, fu, fv), 0);
  EXPECT_EQ(fu, -7);
  // The previous-rows search tests rows up to 400, which the ring searches skip.
  PixelClassMap top;
  top.SetClass(250, 399, kTraced);
  EXPECT_EQ(FindClass4PixelInPrevRows(tables, top, 250, 400, fu, fv), 1);
  EXPECT_EQ(fv, 399);
  // At v = 2 only rows 1 and 0 exist below.
  PixelClassMap bottom;
  bottom.SetClass(50, 0, kTraced);
  EXPECT_EQ(FindClass4PixelInPrevRows(tables, bottom, 50, 2, fu, fv), 1);
  EXPECT_EQ(fv, 0);
}

}  // namespace
}  // namespace umbrane
