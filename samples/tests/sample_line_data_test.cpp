// The editor's two sample line-data sets: what loading them gives, the rules every set keeps,
// and that a loaded set saves as the very text it was held as.

#include "samples/sample_line_data.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "datafiles/line_data_file.h"

namespace umbrane {
namespace {

struct Loaded : LineDataModel {
  // Over whatever the model holds, as the editor loads a set.
  void Load(int set) {
    const std::optional<LineDataRead> read = ReadSampleLineData(set);
    ASSERT_TRUE(read.has_value());
    ApplyLineDataHeader(*read, header);
    ApplyLineDataTables(*read, *buildings, *walls);
  }
};

TEST(SampleLineData, LoadedSetsSaveAsTheTextTheyAreHeldAs) {
  for (int set = 1; set <= kSampleLineDataSetCount; ++set) {
    SCOPED_TRACE(set);
    Loaded loaded;
    loaded.Load(set);
    EXPECT_EQ(WriteLineDataText(loaded.header, *loaded.buildings, *loaded.walls),
              FindSampleLineDataSet(set)->lineDataText);
  }
}

TEST(SampleLineData, SetsCarryTheirViewsAndCounts) {
  struct Expected {
    LineDataHeader header;
    int vertices, roofs, walls;
    const char* firstRoofLine;
    const char* firstWallLine;
  };
  const Expected expected[] = {
      {{0, {657, 785, -13, 1}, 589, 160.1795f, 134, 33.2212f}, 99, 7, 7, "0.0,16.0,1.0,15.0", "83.0,116.0,76.0,76.0,0.0"},
      {{0, {657, 785, -13, -3}, 598, 126.9125f, 102, 36.51477f}, 37, 6, 10, "0.0,7.0,1.0,26.3",
       "111.0,-62.0,93.0,-146.0,0.0"},
  };
  for (int set = 1; set <= kSampleLineDataSetCount; ++set) {
    SCOPED_TRACE(set);
    const Expected& e = expected[set - 1];
    Loaded loaded;
    loaded.Load(set);
    EXPECT_EQ(loaded.header, e.header);
    EXPECT_EQ(loaded.buildings->gTopAreaPointTotalNumber, e.vertices);
    EXPECT_EQ(loaded.buildings->gEachTopAreaNumber, e.roofs);
    EXPECT_EQ(loaded.walls->gWallEdgeNumber, e.walls);
    const std::string text(FindSampleLineDataSet(set)->lineDataText);
    EXPECT_NE(text.find("\r\n" + std::to_string(e.roofs) + "\r\n" + e.firstRoofLine + "\r\n"), std::string::npos);
    EXPECT_NE(text.find("\r\n" + std::to_string(e.walls) + "\r\n" + e.firstWallLine + "\r\n"), std::string::npos);
  }
}

bool Inside(const BuildingTable& table, int roof, double x, double y) {
  bool inside = false;
  const int first = table.gEachTopAreaStartNum[roof];
  const int last = first + table.gEachTopAreaPointNum[roof] - 1;
  for (int i = first + 1; i <= last; ++i) {
    const double ax = table.gTopAreaX[i - 1], ay = table.gTopAreaY[i - 1];
    const double bx = table.gTopAreaX[i], by = table.gTopAreaY[i];
    if ((ay > y) != (by > y) && x < (bx - ax) * (y - ay) / (by - ay) + ax) inside = !inside;
  }
  return inside;
}

// The rules the editor, the demonstrations and the photographs rely on: roofs closed and in
// slot order, every roof with a wall line whose top is one of its vertices and whose foot
// lies lower, one plan point per vertex, one pick point inside each roof where there are any.
TEST(SampleLineData, SetsKeepTheRulesOfTracedLines) {
  for (int set = 1; set <= kSampleLineDataSetCount; ++set) {
    SCOPED_TRACE(set);
    const SampleLineDataSet& sample = *FindSampleLineDataSet(set);
    Loaded loaded;
    loaded.Load(set);
    const BuildingTable& b = *loaded.buildings;
    const WallTable& w = *loaded.walls;
    int nextSlot = 0;
    for (int k = 0; k < b.gEachTopAreaNumber; ++k) {
      SCOPED_TRACE(k);
      const int first = b.gEachTopAreaStartNum[k];
      const int last = first + b.gEachTopAreaPointNum[k] - 1;
      EXPECT_EQ(first, nextSlot);
      EXPECT_EQ(b.gEachClosedTopAreaSTS[k], 1);
      EXPECT_EQ(b.gTopAreaX[first], b.gTopAreaX[last]);
      EXPECT_EQ(b.gTopAreaY[first], b.gTopAreaY[last]);
      nextSlot = last + 1;
      int ownWalls = 0;
      for (int j = 0; j < w.gWallEdgeNumber; ++j) {
        if (w.gWallEdgefotEachTopArea[j] != k) continue;
        ++ownWalls;
        bool topIsVertex = false;
        for (int i = first; i <= last; ++i) {
          topIsVertex |= b.gTopAreaX[i] == w.gFirstWallEdgeX[j] && b.gTopAreaY[i] == w.gFirstWallEdgeY[j];
        }
        EXPECT_TRUE(topIsVertex) << "wall " << j;
        EXPECT_LT(w.gSecondWallEdgeY[j], w.gFirstWallEdgeY[j]) << "wall " << j;
      }
      EXPECT_GT(ownWalls, 0);
      if (!sample.pickPoints.empty()) {
        EXPECT_TRUE(Inside(b, k, sample.pickPoints[k].x, sample.pickPoints[k].y));
      }
    }
    EXPECT_EQ(nextSlot, b.gTopAreaPointTotalNumber);
    EXPECT_EQ(static_cast<int>(sample.planPoints.size()), b.gTopAreaPointTotalNumber);
    EXPECT_TRUE(sample.pickPoints.empty() || static_cast<int>(sample.pickPoints.size()) == b.gEachTopAreaNumber);
    // Loading puts no plan points: the editor derives them in its flat view.
    EXPECT_EQ(b.gFlatTopAreaX[0], 0.0f);
  }
  EXPECT_EQ(FindSampleLineDataSet(1)->pickPoints.size(), 7u);
}

TEST(SampleLineData, LoadingASetOverAnotherKeepsTheSlotsBeyondItsCounts) {
  Loaded loaded;
  loaded.Load(1);
  const float set1Slot98 = loaded.buildings->gTopAreaX[98];
  const float set1Roof6 = loaded.buildings->gFlatTopHeight[6];
  loaded.Load(2);
  EXPECT_EQ(loaded.buildings->gTopAreaPointTotalNumber, 37);
  EXPECT_EQ(loaded.buildings->gTopAreaX[98], set1Slot98);
  EXPECT_EQ(loaded.buildings->gFlatTopHeight[6], set1Roof6);
}

TEST(SampleLineData, OnlySetsOneAndTwoExist) {
  EXPECT_EQ(FindSampleLineDataSet(0), nullptr);
  EXPECT_EQ(FindSampleLineDataSet(3), nullptr);
  EXPECT_FALSE(ReadSampleLineData(3).has_value());
}

}  // namespace
}  // namespace umbrane
