// The demo's buildings handed into a main table that already holds the user's buildings:
// what is copied, what stays, and the zoom the main plan view takes.

#include "demo/model/demo_hand_over.h"

#include <gtest/gtest.h>

#include <memory>

#include "core/startup_tables.h"
#include "demo/model/canned_line_data.h"

namespace umbrane {
namespace {

// Builds 24 closed roofs of 5 points, 120 vertices in all, more than either demo set holds, so old
// values remain to be checked above the copied range. The coordinates start at 1000 and -1000, far
// from the demo's, so a slot shows at once whether it was overwritten.
std::unique_ptr<BuildingTable> UserBuildings() {
  auto table = std::make_unique<BuildingTable>();
  for (int i = 0; i < 120; ++i) {
    table->gGoogleBillTopAreaX.Set(i, 1000.0f + i);
    table->gGoogleBillTopAreaY.Set(i, -1000.0f - i);
    table->gTopAreaX.Set(i, 7.0f);
    table->gFlatTopAreaX.Set(i, 8.0f);
  }
  for (int k = 0; k < 24; ++k) {
    table->gEachTopAreaStartNum.Set(k, static_cast<std::int16_t>(5 * k));
    table->gEachTopAreaPointNum.Set(k, 5);
    table->gEachClosedTopAreaSTS.Set(k, 1);
    table->gFlatTopHeight.Set(k, 99.0f);
  }
  table->gTopAreaPointTotalNumber = 120;
  table->gEachTopAreaNumber = 24;
  return table;
}

TEST(DemoHandOver, CopiesPlanPointsUnturnedWithCountsAndHeightsAndLeavesTheRest) {
  DemoLineModel model;
  ASSERT_TRUE(AssignDemoLineData(1, model).has_value());
  // A second table with equal contents serves as the reference, since the hand-over changes the
  // first in place.
  const auto before = UserBuildings();
  auto main = UserBuildings();
  PassDemoDataToMain(model, *main);

  EXPECT_EQ(main->gTopAreaPointTotalNumber, 37);
  EXPECT_EQ(main->gEachTopAreaNumber, 6);
  // The demo's plan point for slot 0 arrives with x and y as stored, without a turn to north.
  EXPECT_FLOAT_EQ(main->gGoogleBillTopAreaX[0], 15.5f);
  EXPECT_FLOAT_EQ(main->gGoogleBillTopAreaY[0], -18.8f);
  EXPECT_FLOAT_EQ(main->gGoogleBillTopAreaX[36], -45.0f);
  // The user's roof 5 had start 25 and count 5, so 30 and 7 can only have come from the demo.
  EXPECT_EQ(main->gEachTopAreaStartNum[5], 30);
  EXPECT_EQ(main->gEachTopAreaPointNum[5], 7);
  EXPECT_FLOAT_EQ(main->gFlatTopHeight[2], 23.2f);
  // Beyond the demo's slots and roofs, and in the fields it does not write, the old values.
  EXPECT_FLOAT_EQ(main->gGoogleBillTopAreaX[37], before->gGoogleBillTopAreaX[37]);
  EXPECT_EQ(main->gEachTopAreaStartNum[6], before->gEachTopAreaStartNum[6]);
  EXPECT_FLOAT_EQ(main->gFlatTopHeight[6], 99.0f);
  // Compares the whole array, so a write to a single slot would fail.
  EXPECT_EQ(main->gTopAreaX, before->gTopAreaX);
  EXPECT_EQ(main->gFlatTopAreaX, before->gFlatTopAreaX);
  EXPECT_EQ(main->gEachClosedTopAreaSTS, before->gEachClosedTopAreaSTS);
}

TEST(DemoHandOver, WithoutRoofsNothingIsCopied) {
  DemoLineModel model;
  AssignDemoLineData(2, model);
  model.pEachTopAreaNumber = 0;  // as before scene 2 has filled it
  const auto before = UserBuildings();
  auto main = UserBuildings();
  PassDemoDataToMain(model, *main);
  // The model still holds 99 vertices here; the roof count alone decides, and the total must stay
  // 120.
  EXPECT_EQ(main->gTopAreaPointTotalNumber, before->gTopAreaPointTotalNumber);
  EXPECT_EQ(main->gEachTopAreaNumber, before->gEachTopAreaNumber);
  EXPECT_EQ(main->gGoogleBillTopAreaX, before->gGoogleBillTopAreaX);
}

TEST(DemoHandOver, CountsBeyondTheModelCopyZerosAndNeverLeaveTheMainTable) {
  DemoLineModel model;
  // Both counts exceed what either side can hold, so the copy has to limit its reads and its
  // writes separately.
  model.pEachTopAreaNumber = 30000;
  model.pTopAreaPointTotalNumber = 30000;
  model.pFlatTopAreaX.Set(110, 4.0f);
  auto main = UserBuildings();
  PassDemoDataToMain(model, *main);
  EXPECT_EQ(main->gTopAreaPointTotalNumber, BuildingTable::kVertexSlots);
  EXPECT_EQ(main->gEachTopAreaNumber, BuildingTable::kBuildings);
  EXPECT_FLOAT_EQ(main->gGoogleBillTopAreaX[110], 4.0f);
  // This slot held 1111 before, so a zero shows that it was written, with zero where the model has
  // no value.
  EXPECT_FLOAT_EQ(main->gGoogleBillTopAreaX[111], 0.0f);
  EXPECT_FLOAT_EQ(main->gFlatTopHeight[0], 0.0f);
}

TEST(DemoHandOver, TheMainViewTakesStep24AtFourPixelsPerMetreWhateverItShowed) {
  ZoomTable mainTable;
  InitDisplayScaleTable(mainTable);
  FlatZoomState flat;
  // The starting steps and rate all differ from the expected results, so each one must really be
  // set by the call.
  flat.gFlatScaleNum = 12;
  PlanViewState view;
  view.gScaleFacterNum = 3;
  view.gDisplayScaleRate = 0.25f;
  SetDemoHandOverZoom(flat, mainTable, view);
  EXPECT_EQ(flat.gFlatScaleNum, 34);
  EXPECT_EQ(view.gScaleFacterNum, 24);
  EXPECT_FLOAT_EQ(view.gDisplayScaleRate, 4.0f);
  EXPECT_FLOAT_EQ(mainTable.gDisplayScaleTable[24], 4.0f);
}

}  // namespace
}  // namespace umbrane
