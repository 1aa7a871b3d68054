// The demo's canned data sets: read from the editor's sample sets, so both windows show the
// same lines; the rules the scripted steps and views rely on; and heights and plan points
// that the editor's conversion gives back.

#include "demo/model/canned_line_data.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "obliqueedit/geometry/plan_conversion.h"
#include "obliqueedit/tables/roof_hit_tests.h"
#include "samples/sample_line_data.h"

namespace umbrane {
namespace {

// Both tables are held through owning pointers, so one returned value carries everything the
// conversion and the roof lookup read, and both tables are freed together when the test's copy
// goes out of scope.
struct Tables {
  std::unique_ptr<BuildingTable> buildings = std::make_unique<BuildingTable>();
  std::unique_ptr<WallTable> walls = std::make_unique<WallTable>();
};

// The model's lines in the editor's tables, as the editor's conversion and hit tests take them.
Tables TablesOf(const DemoLineModel& model) {
  // Only image vertices, roof ranges, closed flags and wall lines are copied below. The model's
  // heights and plan points are left out on purpose: the round-trip test expects the conversion to
  // work them out from the image lines, and copying them would let that test pass on its own
  // answer.
  Tables t;
  for (int i = 0; i < model.pTopAreaPointTotalNumber; ++i) {
    t.buildings->gTopAreaX.Set(i, model.pTopAreaX[i]);
    t.buildings->gTopAreaY.Set(i, model.pTopAreaY[i]);
  }
  t.buildings->gTopAreaPointTotalNumber = model.pTopAreaPointTotalNumber;
  for (int k = 0; k < model.pEachTopAreaNumber; ++k) {
    t.buildings->gEachTopAreaStartNum.Set(k, model.pEachTopAreaStartNum[k]);
    t.buildings->gEachTopAreaPointNum.Set(k, model.pEachTopAreaPointNum[k]);
    t.buildings->gEachClosedTopAreaSTS.Set(k, model.pEachClosedTopAreaSTS[k]);
  }
  t.buildings->gEachTopAreaNumber = model.pEachTopAreaNumber;
  for (int j = 0; j < model.pWallEdgeNumber; ++j) {
    t.walls->gFirstWallEdgeX.Set(j, model.pFirstWallEdgeX[j]);
    t.walls->gFirstWallEdgeY.Set(j, model.pFirstWallEdgeY[j]);
    t.walls->gSecondWallEdgeX.Set(j, model.pSecondWallEdgeX[j]);
    t.walls->gSecondWallEdgeY.Set(j, model.pSecondWallEdgeY[j]);
    t.walls->gWallEdgefotEachTopArea.Set(j, model.pWallEdgefotEachTopArea[j]);
  }
  t.walls->gWallEdgeNumber = model.pWallEdgeNumber;
  return t;
}

struct DataSetCase {
  int dataSet;
  int vertices, roofs, walls;
  DemoDataSetView view;
  // Last argument of the conversion, used only by the round-trip test. It goes with its data set,
  // 788 for the first and 785 for the second, so a further case needs its own value.
  int conversionWidth;
  std::vector<int> closingSlots;   // the only vertices within 5 pixels of their roof's first
  std::vector<int> wallTopSlots;   // the vertex each wall line starts on
};

// Closing slots are the last slots of the consecutive roof ranges: in set 1 roof 5 starts at 30
// with 7 points and so closes on 36, the last of 37 vertices. The feet texts are the metre texts
// divided by 0.3048 and rounded, as 598 gives 1961.9 and is written 1962.
const DataSetCase kCases[] = {
    {1, 37, 6, 10, {{598, 102, 126.9125f, 36.51477f, 0}, {657, 785, -13, -3}, "598", "102", "1962", "335"}, 788,
     {6, 11, 17, 24, 29, 36}, {1, 7, 13, 12, 14, 22, 26, 34, 33, 35}},
    {2, 99, 7, 7, {{589, 134, 160.1795f, 33.2212f, 0}, {657, 785, -13, 1}, "589", "134", "1932", "440"}, 785,
     {15, 31, 44, 55, 70, 81, 98}, {0, 27, 40, 53, 65, 79, 82}},
};

class CannedDataSet : public ::testing::TestWithParam<DataSetCase> {
 protected:
  void SetUp() override {
    const std::optional<DemoDataSetView> view = AssignDemoLineData(GetParam().dataSet, model);
    // A fatal failure here makes GoogleTest skip the test body, and it also keeps the next line
    // from dereferencing an empty optional. The model is filled by reference, while the view comes
    // back as the result.
    ASSERT_TRUE(view.has_value());
    assigned = *view;
  }
  DemoLineModel model;
  DemoDataSetView assigned;
};

TEST_P(CannedDataSet, SetsTheViewTheAltitudeTextsAndTheCounts) {
  const DataSetCase& c = GetParam();
  EXPECT_EQ(model.pTopAreaPointTotalNumber, c.vertices);
  EXPECT_EQ(model.pEachTopAreaNumber, c.roofs);
  EXPECT_EQ(model.pWallEdgeNumber, c.walls);
  EXPECT_FLOAT_EQ(model.pFlatMapRate, 4.0f);
  EXPECT_FLOAT_EQ(assigned.geometry.gSourceHeight, c.view.geometry.gSourceHeight);
  EXPECT_FLOAT_EQ(assigned.geometry.gSlideHeight, c.view.geometry.gSlideHeight);
  EXPECT_FLOAT_EQ(assigned.geometry.gFlatHeight, c.view.geometry.gFlatHeight);
  EXPECT_FLOAT_EQ(assigned.geometry.gSlideAngle, c.view.geometry.gSlideAngle);
  EXPECT_EQ(assigned.geometry.gNorthAngle, 0.0f);
  // Ties three fields together: the slide angle must be the arc cosine of slide height over flat
  // height, in degrees. For set 1, 102 / 126.9125 is about 0.8037, which gives about 36.515.
  // Changing one of the three means changing the others to match.
  const double tilt = std::acos(double{assigned.geometry.gSlideHeight} / assigned.geometry.gFlatHeight) * 180.0 / M_PI;
  EXPECT_NEAR(tilt, assigned.geometry.gSlideAngle, 1e-4);
  EXPECT_EQ(assigned.photoBox, c.view.photoBox);
  EXPECT_EQ(assigned.sourceMetres, c.view.sourceMetres);
  EXPECT_EQ(assigned.slideMetres, c.view.slideMetres);
  EXPECT_EQ(assigned.sourceFeet, c.view.sourceFeet);
  EXPECT_EQ(assigned.slideFeet, c.view.slideFeet);
}

// The demo shows the very lines the editor loads as its sample set: one table behind both.
TEST_P(CannedDataSet, HoldsTheEditorsSampleSetSlotForSlot) {
  // The demo and the editor number their sets separately, so the demo's number has to be
  // translated before either sample lookup.
  const int sampleSet = SampleSetOfDemoDataSet(GetParam().dataSet);
  const SampleLineDataSet& sample = *FindSampleLineDataSet(sampleSet);
  const std::optional<LineDataRead> read = ReadSampleLineData(sampleSet);
  ASSERT_TRUE(read.has_value());
  const LineDataModel editor = ModelOf(*read);
  const BuildingTable& b = *editor.buildings;
  for (int i = 0; i < b.gTopAreaPointTotalNumber; ++i) {
    EXPECT_EQ(model.pTopAreaX[i], b.gTopAreaX[i]) << i;
    EXPECT_EQ(model.pTopAreaY[i], b.gTopAreaY[i]) << i;
    // Plan points are compared with the sample record itself, while image points and heights are
    // compared with the tables read from it. Equality is exact because the values are only carried
    // over, not recomputed.
    EXPECT_EQ(model.pFlatTopAreaX[i], sample.planPoints[static_cast<std::size_t>(i)].x) << i;
    EXPECT_EQ(model.pFlatTopAreaY[i], sample.planPoints[static_cast<std::size_t>(i)].y) << i;
  }
  for (int k = 0; k < b.gEachTopAreaNumber; ++k) {
    EXPECT_EQ(model.pEachTopAreaStartNum[k], b.gEachTopAreaStartNum[k]);
    EXPECT_EQ(model.pEachTopAreaPointNum[k], b.gEachTopAreaPointNum[k]);
    EXPECT_EQ(model.pFlatTopHeight[k], b.gFlatTopHeight[k]);
  }
  EXPECT_EQ(model.pWallEdgeNumber, editor.walls->gWallEdgeNumber);
}

TEST_P(CannedDataSet, OnlyEachRoofsClosingCopyComesWithinFivePixelsOfItsStart) {
  std::vector<int> near;
  for (int k = 0; k < model.pEachTopAreaNumber; ++k) {
    const int first = model.pEachTopAreaStartNum[k];
    // Starts one past the first vertex, which would otherwise match itself at distance 0. The
    // limit matters to the scripted trace, which ends a roof on the first vertex near its start:
    // an extra near vertex in mid-outline would close the roof early and begin the next one in the
    // wrong place.
    for (int j = first + 1; j < first + model.pEachTopAreaPointNum[k]; ++j) {
      if (std::hypot(model.pTopAreaX[j] - model.pTopAreaX[first], model.pTopAreaY[j] - model.pTopAreaY[first]) < 5.0) {
        near.push_back(j);
      }
    }
    EXPECT_EQ(model.pEachClosedTopAreaSTS[k], 1);
  }
  // Comparing the whole list catches both faults at once: a roof that does not return to its start
  // leaves an entry out, and a vertex that comes near too soon adds one.
  EXPECT_EQ(near, GetParam().closingSlots);
}

TEST_P(CannedDataSet, WallLinesStartOnTheirOwnersVerticesInRoofOrderAndEndLower) {
  std::vector<int> tops;
  int previousOwner = 0;
  for (int j = 0; j < model.pWallEdgeNumber; ++j) {
    const int owner = model.pWallEdgefotEachTopArea[j];
    // Owners may repeat but not go back, so the walls of one roof stay together in the table.
    EXPECT_GE(owner, previousOwner);
    previousOwner = owner;
    const int first = model.pEachTopAreaStartNum[owner];
    // The search covers only the owner's own range, so a wall that starts on another roof's
    // vertex, or on none, adds no slot and the final comparison fails.
    for (int i = first; i < first + model.pEachTopAreaPointNum[owner]; ++i) {
      if (model.pTopAreaX[i] == model.pFirstWallEdgeX[j] && model.pTopAreaY[i] == model.pFirstWallEdgeY[j]) {
        tops.push_back(i);
        // A closed roof can hold the same point twice. Wall 6 of set 2 starts at (-74, -167),
        // which is both slot 82 and its closing copy in slot 98; stopping at the first match
        // records 82 and keeps one entry per wall.
        break;
      }
    }
    // Image y grows upwards here, so a foot has the smaller value: wall 0 of set 2 runs from 116
    // down to 76.
    EXPECT_LT(model.pSecondWallEdgeY[j], model.pFirstWallEdgeY[j]);
  }
  EXPECT_EQ(tops, GetParam().wallTopSlots);
}

TEST_P(CannedDataSet, TheEditorsConversionGivesBackHeightsAndPlanPointsToATenth) {
  Tables t = TablesOf(model);
  ObliqueViewState state;
  // The conversion depends on the view the lines were drawn in, so the geometry must be the one
  // returned with this same data set.
  state.geometry = assigned.geometry;
  ComputeFlatTopHeightAndArea(*t.buildings, *t.walls, state, GetParam().conversionWidth);
  for (int k = 0; k < model.pEachTopAreaNumber; ++k) {
    // Half a tenth is the largest error that rounding to one decimal can leave, so a stored 26.3
    // accepts results from about 26.25 to 26.35.
    EXPECT_NEAR(t.buildings->gFlatTopHeight[k], model.pFlatTopHeight[k], 0.05) << "roof " << k;
  }
  for (int j = 0; j < model.pTopAreaPointTotalNumber; ++j) {
    EXPECT_NEAR(t.buildings->gFlatTopAreaX[j], model.pFlatTopAreaX[j], 0.05) << "slot " << j;
    EXPECT_NEAR(t.buildings->gFlatTopAreaY[j], model.pFlatTopAreaY[j], 0.05) << "slot " << j;
  }
}

INSTANTIATE_TEST_SUITE_P(BothDataSets, CannedDataSet, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<DataSetCase>& info) {
                           // GoogleTest requires the suffix to be unique and free of spaces and
                           // punctuation, hence a bare "Set1" or "Set2".
                           return "Set" + std::to_string(info.param.dataSet);
                         });

// A few entries of each set as its tables write them, so that the sets are tied to their
// own values and not only to the editor's sample sets they are read from.
TEST(CannedDataSets, HoldTheWrittenRoofsVerticesWallLinesAndPickPoints) {
  struct Vertex {
    int slot;
    float imageX, imageY, planX, planY;
  };
  struct Roof {
    int roof, start, count;
    float height;
  };
  struct Wall {
    int line;
    float topX, topY, footX, footY;
    int owner;
  };
  struct Written {
    int dataSet;
    std::vector<Roof> roofs;
    std::vector<Vertex> vertices;
    std::vector<Wall> walls;
  };
  // Each set samples its first and last roof, vertex and wall line plus some between, so a shifted
  // or shortened table shows up. Rows cross-check: wall 9 of set 1 starts at (-365, -94), the
  // image point of slot 35.
  const Written sets[] = {
      {1,
       {{0, 0, 7, 26.3f}, {2, 12, 6, 23.2f}, {5, 30, 7, 26.9f}},
       {{0, 110, 4, 15.5f, -18.8f}, {13, 101, 169, 18.2f, 20.6f}, {21, -159, 196, -28.2f, 23.3f},
        {35, -365, -94, -46.1f, -34.7f}, {36, -327, -13, -45.0f, -22.1f}},
       {{0, 111, -62, 93, -146, 0}, {4, 196, 166, 170, 76, 2}, {9, -365, -94, -295, -175, 5}}},
      {2,
       {{0, 0, 16, 15.0f}, {3, 45, 11, 16.6f}, {6, 82, 17, 17.8f}},
       {{0, 83, 116, 20.0f, 23.6f}, {39, -115, 154, -28.4f, 34.5f}, {60, -97, 31, -20.9f, -3.5f},
        {90, 209, -150, 37.9f, -44.2f}, {98, -74, -167, -13.2f, -47.4f}},
       {{0, 83, 116, 76, 76, 0}, {3, -293, 55, -276, 13, 3}, {6, -74, -167, -74, -197, 6}}},
  };
  for (const Written& set : sets) {
    SCOPED_TRACE("data set " + std::to_string(set.dataSet));
    // A new model for each set, because assigning leaves slots above the new counts untouched and
    // values of the previous set could otherwise remain.
    DemoLineModel model;
    ASSERT_TRUE(AssignDemoLineData(set.dataSet, model).has_value());
    for (const Roof& r : set.roofs) {
      EXPECT_EQ(model.pEachTopAreaStartNum[r.roof], r.start) << "roof " << r.roof;
      EXPECT_EQ(model.pEachTopAreaPointNum[r.roof], r.count) << "roof " << r.roof;
      EXPECT_NEAR(model.pFlatTopHeight[r.roof], r.height, 0.05) << "roof " << r.roof;
    }
    for (const Vertex& v : set.vertices) {
      EXPECT_EQ(model.pTopAreaX[v.slot], v.imageX) << "slot " << v.slot;
      EXPECT_EQ(model.pTopAreaY[v.slot], v.imageY) << "slot " << v.slot;
      EXPECT_NEAR(model.pFlatTopAreaX[v.slot], v.planX, 0.05) << "slot " << v.slot;
      EXPECT_NEAR(model.pFlatTopAreaY[v.slot], v.planY, 0.05) << "slot " << v.slot;
    }
    for (const Wall& w : set.walls) {
      EXPECT_EQ(model.pFirstWallEdgeX[w.line], w.topX) << "wall " << w.line;
      EXPECT_EQ(model.pFirstWallEdgeY[w.line], w.topY) << "wall " << w.line;
      EXPECT_EQ(model.pSecondWallEdgeX[w.line], w.footX) << "wall " << w.line;
      EXPECT_EQ(model.pSecondWallEdgeY[w.line], w.footY) << "wall " << w.line;
      EXPECT_EQ(model.pWallEdgefotEachTopArea[w.line], w.owner) << "wall " << w.line;
    }
  }
  DemoLineModel model;
  AssignDemoLineData(2, model);
  // Each row is pick index, x and y, in whole image units.
  const int picks[][3] = {{0, 150, 113}, {4, 1, 7}, {6, 96, -162}};
  for (const auto& pick : picks) {
    EXPECT_EQ(model.mPickPointX[pick[0]], pick[1]) << "pick " << pick[0];
    EXPECT_EQ(model.mPickPointY[pick[0]], pick[2]) << "pick " << pick[0];
  }
}

TEST(CannedDataSetTwo, EachPickPointLiesInsideTheRoofItPicksAndTheRestAreZero) {
  DemoLineModel model;
  AssignDemoLineData(2, model);
  const Tables t = TablesOf(model);
  for (int k = 0; k < 7; ++k) {
    // Pick k has to hit roof k, not just some roof, because the scripted pick reveals roofs by
    // raising the roof count by one each time.
    EXPECT_EQ(FindRoofAt(*t.buildings, model.mPickPointX[k], model.mPickPointY[k]), k) << "pick " << k;
  }
  // The zeros are relied on: the second demo's script begins an eighth pick on slot 7, and its
  // arrow is expected at the centre offset by 10.
  for (int k = 7; k < DemoLineModel::kPickPoints; ++k) {
    EXPECT_EQ(model.mPickPointX[k], 0);
    EXPECT_EQ(model.mPickPointY[k], 0);
  }
}

TEST(CannedDataSets, AShorterSetOverALongerOneLeavesTheSlotsAboveItsCounts) {
  DemoLineModel model;
  AssignDemoLineData(2, model);
  // Set 1 ends at slot 36 and roof 5, so slot 98 and roof 6 lie above its counts and must still
  // hold what set 2 wrote.
  const float slot98 = model.pTopAreaX[98];
  const float roof6 = model.pFlatTopHeight[6];
  AssignDemoLineData(1, model);
  EXPECT_EQ(model.pTopAreaPointTotalNumber, 37);
  EXPECT_EQ(model.pTopAreaX[98], slot98);
  EXPECT_EQ(model.pFlatTopHeight[6], roof6);
  // An unknown set number returns no view and leaves the counts of the last good set in place.
  EXPECT_FALSE(AssignDemoLineData(3, model).has_value());
  EXPECT_EQ(model.pTopAreaPointTotalNumber, 37);
}

}  // namespace
}  // namespace umbrane
