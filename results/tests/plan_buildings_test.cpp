// Buildings on the plan canvas at the main window's size and scale, read back by pixel.
#include "results/plan_buildings.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "core/site_model.h"
#include "core/testing/building_table_builder.h"
#include "platform/canvas.h"

namespace umbrane {
namespace {

constexpr int kWidth = 884;
constexpr int kHeight = 678;
constexpr long long kWhite = 0xFFFFFF;
constexpr long long kOutline = 0xC800FF;
constexpr long long kSelectedOverWhite = 0xFFFFFF ^ 0xC8FF00;  // RGB(255, 0, 55)

using testing::AppendBuilding;

const std::vector<std::pair<float, float>> kSquare = {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}};

class PlanBuildingsTest : public ::testing::Test {
 protected:
  void SetUp() override { plan_.Scale(50 - kWidth / 2.0, kHeight / 2.0, kWidth, -kHeight); }
  long long At(double x, double y) const { return plan_.Point(x, y); }
  void Draw(int highlighted) { DrawPlanBuildings(plan_, table_, 2.0f, highlighted, marks_); }

  Canvas plan_{kWidth, kHeight};
  BuildingTable table_;
  SelectionMarks marks_;
};

TEST_F(PlanBuildingsTest, ClosedRectangleAlongItsStoredSegmentsWithItsLabel) {
  AppendBuilding(table_, kSquare, 30);
  Draw(-1);
  EXPECT_EQ(At(10, 0), kOutline);
  EXPECT_EQ(At(20, 10), kOutline);
  EXPECT_EQ(At(10, 20), kOutline);
  EXPECT_EQ(At(0, 6), kOutline);  // the closing segment, stored as its own slot
  EXPECT_EQ(At(40, 40), kWhite);
  // The label "30m" hangs from (8, 8), the mean of the five stored points times 2.
  bool grey = false;
  for (int x = 8; x < 30 && !grey; ++x) {
    for (int y = 7; y > -10 && !grey; --y) grey = At(x, y) == 0x808080;
  }
  EXPECT_TRUE(grey);
  EXPECT_EQ(At(7, 9), kWhite);
  EXPECT_EQ(plan_.GetDrawMode(), DrawMode::kCopyPen);
  EXPECT_EQ(plan_.DrawWidth(), 2);
}

TEST_F(PlanBuildingsTest, OpenOutlineHasNoClosingSegment) {
  AppendBuilding(table_, {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, 10);
  Draw(-1);
  EXPECT_EQ(At(20, 10), kOutline);
  EXPECT_EQ(At(0, 6), kWhite);
}

TEST_F(PlanBuildingsTest, HighlightIsDrawnInXorWithCornerSquares) {
  AppendBuilding(table_, {{-100, -100}, {-90, -100}, {-90, -90}, {-100, -90}, {-100, -100}}, 10);
  AppendBuilding(table_, {{-60, -100}, {-50, -100}, {-50, -90}, {-60, -90}, {-60, -100}}, 10);
  AppendBuilding(table_, kSquare, 30);
  Draw(2);
  EXPECT_EQ(At(-190, -200), kOutline);           // building 0 as usual
  EXPECT_EQ(At(10, 0), kSelectedOverWhite);      // building 2 in XOR
  EXPECT_EQ(At(0, 20 + 5), kWhite ^ 0xFFFFFF);   // a corner square inverts the white
  EXPECT_FLOAT_EQ(marks_.mMarkMaxX, 20);
  EXPECT_FLOAT_EQ(marks_.mMarkMinY, 0);

  // Taking the squares away in XOR restores the pixels under them.
  plan_.SetDrawMode(DrawMode::kXorPen);
  EraseSelectionCorners(plan_, marks_);
  EXPECT_EQ(At(0, 25), kWhite);

  Draw(3);  // beyond the last building: nothing highlighted
  EXPECT_EQ(At(10, 0), kOutline);
}

TEST_F(PlanBuildingsTest, SingleStoredVertexDrawsOnlyItsLabel) {
  AppendBuilding(table_, {{50, 50}}, 12);
  Draw(-1);
  bool grey = false;
  for (int x = 100; x < 125 && !grey; ++x) grey = At(x, 92) == 0x808080 || At(x, 95) == 0x808080;
  EXPECT_TRUE(grey);
}

TEST(HeightLabel, WholeMetresHalvesAwayFromZero) {
  EXPECT_EQ(HeightLabel(30), "30m");
  EXPECT_EQ(HeightLabel(26.4f), "26m");
  EXPECT_EQ(HeightLabel(26.9f), "27m");
  EXPECT_EQ(HeightLabel(26.5f), "27m");
}

TEST(ShiftPlanVertices, EachButtonMovesEveryUsedVertexTwiceTheScaleInMetres) {
  struct Case {
    int button;
    float dx, dy;
  };
  for (const Case& c : {Case{0, -4, 0}, Case{1, 0, 4}, Case{2, 0, -4}, Case{3, 4, 0}, Case{7, 0, 0}}) {
    SCOPED_TRACE(c.button);
    BuildingTable table;
    AppendBuilding(table, kSquare, 30);
    table.gGoogleBillTopAreaX.Set(5, 99);  // beyond the used slots: untouched
    ShiftPlanVertices(table, c.button, 2.0f);
    EXPECT_FLOAT_EQ(table.gGoogleBillTopAreaX.Get(1), 10 + c.dx);
    EXPECT_FLOAT_EQ(table.gGoogleBillTopAreaY.Get(2), 10 + c.dy);
    EXPECT_FLOAT_EQ(table.gGoogleBillTopAreaX.Get(5), 99);
  }
}

}  // namespace
}  // namespace umbrane
