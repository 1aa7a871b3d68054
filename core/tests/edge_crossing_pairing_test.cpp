/*
 * Checks how the crossings of footprint edges with grid rows are sorted, grouped and paired into
 * spans. A group is the crossings of one footprint in one row; its first entry carries the group
 * size, and the marks say where a span starts (1), where it ends (2) and which crossings are
 * dropped (-1). The main test passes each paired table on to the span filler, so marks and filled
 * cells are checked together.
 */
#include "core/edge_crossing_pairing.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/footprint_rasterizer.h"
#include "core/testing/building_table_builder.h"

namespace umbrane {
namespace {

constexpr int kRow = 5;

struct PairingCase {
  std::string name;
  std::vector<std::pair<int, int>> crossings;  // (column, direction) in table order
  std::vector<int> marks;
  std::set<int> filledColumns;
};

std::set<int> Columns(int from, int to) {
  std::set<int> columns;
  for (int c = from; c <= to; ++c) columns.insert(c);
  return columns;
}

std::set<int> Union(std::set<int> a, const std::set<int>& b) {
  a.insert(b.begin(), b.end());
  return a;
}

TEST(PairEdgeCrossings, MarksAndFilledCellsOfOneGroup) {
  // In the bottom row of the rectangle, columns 10, 10, 20, 20 get 1, -1, 2, -1 and fill one span
  // from 10 to 20. A start with no end after it fills nothing: "five cells" fills 10 to 12 and 14
  // to 16 but not 18. The two tie cases hold the same crossings in a different order and fill
  // different cells, so direction must not become a sort key and the sort must be stable.
  const std::vector<PairingCase> cases = {
      {"single crossing", {{10, 1}}, {0}, {}},
      {"opposite pair", {{10, -1}, {20, 1}}, {1, 2}, Columns(10, 20)},
      {"lowest vertex alone", {{15, -1}, {15, 1}}, {1, 2}, {15}},
      {"same cell same direction", {{15, 1}, {15, 1}}, {-1, -1}, {}},
      {"horizontal ends apart", {{10, 0}, {20, 0}}, {1, 2}, Columns(10, 20)},
      {"horizontal ends in one cell", {{10, 0}, {10, 0}}, {-1, -1}, {}},
      {"same direction apart", {{10, 1}, {20, 1}}, {1, 2}, Columns(10, 20)},
      {"rectangle bottom row", {{10, 0}, {10, -1}, {20, 0}, {20, 1}}, {1, -1, 2, -1}, Columns(10, 20)},
      {"rectangle bottom row, other order", {{10, -1}, {10, 0}, {20, 1}, {20, 0}}, {1, -1, 2, -1}, Columns(10, 20)},
      {"pass-through on the left", {{10, -1}, {10, -1}, {20, 1}}, {1, -1, 2}, Columns(10, 20)},
      {"pass-through on the right", {{10, -1}, {20, 1}, {20, 1}}, {1, 2, 1}, Columns(10, 20)},
      {"two pass-throughs", {{10, -1}, {10, -1}, {20, 1}, {20, 1}}, {1, -1, 2, -1}, Columns(10, 20)},
      {"notch tip", {{10, -1}, {15, 1}, {15, -1}, {20, 1}}, {1, 2, 1, 2}, Columns(10, 20)},
      {"step", {{10, -1}, {15, 1}, {15, 0}, {20, 0}, {20, 1}}, {1, 2, 1, 2, 1}, Columns(10, 20)},
      {"step, other order", {{10, -1}, {15, 0}, {15, 1}, {20, 1}, {20, 0}}, {1, 2, 1, 2, 1}, Columns(10, 20)},
      {"five cells", {{10, 1}, {12, 1}, {14, -1}, {16, 0}, {18, 1}}, {1, 2, 1, 2, 1},
       Union(Columns(10, 12), Columns(14, 16))},
      {"five with pass-through", {{10, -1}, {12, 1}, {12, 1}, {16, -1}, {18, 1}}, {1, 2, 1, 2, 1}, Columns(10, 16)},
      {"six with pass-throughs", {{10, -1}, {12, 1}, {12, 1}, {16, -1}, {18, 1}, {18, 1}}, {1, 2, -1, 1, 2, -1},
       Union(Columns(10, 12), Columns(16, 18))},
      {"tie order a", {{10, -1}, {15, 1}, {15, 1}, {15, -1}, {20, 1}, {25, 1}}, {1, 2, -1, 1, 2, 1}, Columns(10, 20)},
      {"tie order b", {{10, -1}, {15, 1}, {15, -1}, {15, 1}, {20, 1}, {25, 1}}, {1, 2, 1, 2, 1, 2},
       Union(Columns(10, 15), Columns(20, 25))},
  };

  for (const PairingCase& c : cases) {
    SCOPED_TRACE(c.name);
    CrossingTable table;
    // The last two fields are the group size and the mark, which start at zero and are written by
    // the pairing.
    for (const auto& [column, direction] : c.crossings) table.push_back({1, column, kRow, direction, 0, 0});
    PairEdgeCrossings(table);

    ASSERT_EQ(table.size(), c.marks.size());
    EXPECT_EQ(table[0].groupSize, static_cast<int>(c.crossings.size()));
    for (std::size_t k = 0; k < table.size(); ++k) {
      EXPECT_EQ(table[k].column, c.crossings[k].first) << "stable order, row " << k;
      EXPECT_EQ(table[k].spanMark, c.marks[k]) << "row " << k;
      if (k > 0) {
        EXPECT_EQ(table[k].groupSize, 0) << "row " << k;
      }
    }

    BuildingTable buildings;
    // Footprint 1 takes its height from slot 0, as footprint numbers start at 1. The 7 differs
    // from the 0 of an empty cell.
    buildings.gFlatTopHeight.Set(0, 7.0f);
    HeightGrid heights;
    FillFootprintSpans(table, buildings, heights);
    std::set<int> filled;
    // The scan goes past the filled range to column 330, so a span that ran on too far would be
    // noticed.
    for (int column = 0; column <= 330; ++column) {
      if (heights.Get(column, kRow) == 7.0f) filled.insert(column);
    }
    EXPECT_EQ(filled, c.filledColumns);
  }
}

TEST(PairEdgeCrossings, OrdersByFootprintThenRowThenColumn) {
  // The rows are shuffled on purpose. Footprint 9 has columns 8 and 2 in row 3 and column 5 in row
  // 1, and must come out as 5, 2, 8 because row ranks before column.
  CrossingTable table = {
      {10, 4, 2, 1, 0, 0}, {9, 8, 3, 1, 0, 0}, {10, 3, 1, -1, 0, 0}, {9, 2, 3, -1, 0, 0},
      {10, 1, 2, -1, 0, 0}, {9, 5, 1, 0, 0, 0},
  };
  PairEdgeCrossings(table);
  const std::vector<std::tuple<int, int, int>> order = {{9, 5, 1}, {9, 2, 3}, {9, 8, 3},
                                                        {10, 3, 1}, {10, 1, 2}, {10, 4, 2}};
  ASSERT_EQ(table.size(), order.size());
  for (std::size_t k = 0; k < order.size(); ++k) {
    EXPECT_EQ(std::make_tuple(table[k].footprint, table[k].column, table[k].row), order[k]) << "row " << k;
  }
  // Group sizes sit on each group's first row only; groups of one get no mark.
  const std::vector<int> sizes = {1, 2, 0, 1, 2, 0};
  const std::vector<int> marks = {0, 1, 2, 0, 1, 2};
  for (std::size_t k = 0; k < order.size(); ++k) {
    EXPECT_EQ(table[k].groupSize, sizes[k]) << "row " << k;
    EXPECT_EQ(table[k].spanMark, marks[k]) << "row " << k;
  }
}

TEST(PairEdgeCrossings, EmptyTableStaysEmpty) {
  CrossingTable table;
  PairEdgeCrossings(table);
  EXPECT_TRUE(table.empty());
}

}  // namespace
}  // namespace umbrane
