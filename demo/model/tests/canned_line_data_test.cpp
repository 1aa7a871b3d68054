// The demo's canned data sets: read from the editor's sample sets, so both windows show the
// same lines; the rules the scripted steps and views rely on; and heights and plan points
// that the editor's conversion gives back.

#include "demo/model/canned_line_data.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "obliqueedit/geometry/plan_conversion.h"
#include "obliqueedit/tables/roof_hit_tests.h"
#include "samples/sample_line_data.h"

namespace umbrane {
namespace {

struct Tables {
  std::unique_ptr<BuildingTable> buildings = std::make_unique<BuildingTable>();
  std::unique_ptr<WallTable> walls = std::make_unique<WallTable>();
};

// The model's lines in the editor's tables, as the editor's conversion and hit tests take them.
Tables TablesOf(const DemoLineModel& model) {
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
  int conversionWidth;
  std::vector<int> closingSlots;   // the only vertices within 5 pixels of their roof's first
  std::vector<int> wallTopSlots;   // the vertex each wall line starts on
};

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
  const int sampleSet = SampleSetOfDemoDataSet(GetParam().dataSet);
  const SampleLineDataSet& sample = *FindSampleLineDataSet(sampleSet);
  const std::optional<LineDataRead> read = ReadSampleLineData(sampleSet);
  ASSERT_TRUE(read.has_value());
  const LineDataModel editor = ModelOf(*read);
  const BuildingTable& b = *editor.buildings;
  for (int i = 0; i < b.gTopAreaPointTotalNumber; ++i) {
    EXPECT_EQ(model.pTopAreaX[i], b.gTopAreaX[i]) << i;
    EXPECT_EQ(model.pTopAreaY[i], b.gTopAreaY[i]) << i;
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
    for (int j = first + 1; j < first + model.pEachTopAreaPointNum[k]; ++j) {
      if (std::hypot(model.pTopAreaX[j] - model.pTopAreaX[first], model.pTopAreaY[j] - model.pTopAreaY[first]) < 5.0) {
        near.push_back(j);
      }
    }
    EXPECT_EQ(model.pEachClosedTopAreaSTS[k], 1);
  }
  EXPECT_EQ(near, GetParam().closingSlots);
}

TEST_P(CannedDataSet, WallLinesStartOnTheirOwnersVerticesInRoofOrderAndEndLower) {
  std::vector<int> tops;
  int previousOwner = 0;
  for (int j = 0; j < model.pWallEdgeNumber; ++j) {
    const int owner = model.pWallEdgefotEachTopArea[j];
    EXPECT_GE(owner, previousOwner);
    previousOwner = owner;
    const int first = model.pEachTopAreaStartNum[owner];
    for (int i = first; i < first + model.pEachTopAreaPointNum[owner]; ++i) {
      if (model.pTopAreaX[i] == model.pFirstWallEdgeX[j] && model.pTopAreaY[i] == model.pFirstWallEdgeY[j]) {
        tops.push_back(i);
        break;
      }
    }
    EXPECT_LT(model.pSecondWallEdgeY[j], model.pFirstWallEdgeY[j]);
  }
  EXPECT_EQ(tops, GetParam().wallTopSlots);
}

TEST_P(CannedDataSet, TheEditorsConversionGivesBackHeightsAndPlanPointsToATenth) {
  Tables t = TablesOf(model);
  ObliqueViewState state;
  state.geometry = assigned.geometry;
  ComputeFlatTopHeightAndArea(*t.buildings, *t.walls, state, GetParam().conversionWidth);
  for (int k = 0; k < model.pEachTopAreaNumber; ++k) {
    EXPECT_NEAR(t.buildings->gFlatTopHeight[k], model.pFlatTopHeight[k], 0.05) << "roof " << k;
  }
  for (int j = 0; j < model.pTopAreaPointTotalNumber; ++j) {
    EXPECT_NEAR(t.buildings->gFlatTopAreaX[j], model.pFlatTopAreaX[j], 0.05) << "slot " << j;
    EXPECT_NEAR(t.buildings->gFlatTopAreaY[j], model.pFlatTopAreaY[j], 0.05) << "slot " << j;
  }
}

INSTANTIATE_TEST_SUITE_P(BothDataSets, CannedDataSet, ::testing::ValuesIn(kCases));

TEST(CannedDataSetTwo, EachPickPointLiesInsideTheRoofItPicksAndTheRestAreZero) {
  DemoLineModel model;
  AssignDemoLineData(2, model);
  const Tables t = TablesOf(model);
  for (int k = 0; k < 7; ++k) {
    EXPECT_EQ(FindRoofAt(*t.buildings, model.mPickPointX[k], model.mPickPointY[k]), k) << "pick " << k;
  }
  for (int k = 7; k < DemoLineModel::kPickPoints; ++k) {
    EXPECT_EQ(model.mPickPointX[k], 0);
    EXPECT_EQ(model.mPickPointY[k], 0);
  }
}

TEST(CannedDataSets, AShorterSetOverALongerOneLeavesTheSlotsAboveItsCounts) {
  DemoLineModel model;
  AssignDemoLineData(2, model);
  const float slot98 = model.pTopAreaX[98];
  const float roof6 = model.pFlatTopHeight[6];
  AssignDemoLineData(1, model);
  EXPECT_EQ(model.pTopAreaPointTotalNumber, 37);
  EXPECT_EQ(model.pTopAreaX[98], slot98);
  EXPECT_EQ(model.pFlatTopHeight[6], roof6);
  EXPECT_FALSE(AssignDemoLineData(3, model).has_value());
  EXPECT_EQ(model.pTopAreaPointTotalNumber, 37);
}

}  // namespace
}  // namespace umbrane
