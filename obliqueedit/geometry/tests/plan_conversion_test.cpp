/*
 * Tests the path from altitudes and image outlines to plan metres and then to outlines turned to
 * north. Most cases build an ObliqueViewState from altitude texts, fill a BuildingTable and a
 * WallTable, run the conversion and read the result slots. Wall lines give a roof its height, the
 * height enters the plan points in gFlatTopAreaX and gFlatTopAreaY, and SetGoogleBillTopArea turns
 * those points into separate arrays. The order matters, because each step reads what the one
 * before it stored. Other cases fix what happens without roofs, without view geometry and past the
 * float range.
 */
#include "obliqueedit/geometry/plan_conversion.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/testing/building_table_builder.h"
#include "obliqueedit/geometry/altitude_refresh.h"
#include "obliqueedit/geometry/angle_units.h"
#include "obliqueedit/geometry/wall_line_edits.h"

namespace umbrane {
namespace {

using testing::AppendBuilding;


// The view geometry the altitude boxes give for a photo view of the given width.
ObliqueViewState StateFromBoxes(const char* flatMetres, const char* obliqueMetres, double viewWidth) {
  // A local table, filled here, keeps the tests independent of the program's shared one. For 1000
  // and 500 the ratio 0.5 interpolates to a tilt of 21.2051 degrees.
  TiltCalibrationTable table;
  InitHeightRatioAngleTable(table);
  ObliqueViewState state;
  RefreshGeometryFromAltitudes(state, table, ReadAltitudeBoxes(flatMetres, "", obliqueMetres, ""), viewWidth);
  return state;
}

struct PlanPointCase {
  float u, v;           // image pixels
  double x, y;          // expected plan metres
};

// The roof starts with height 0, so the expected points also prove that the height is computed
// before the area. At height 0 the first vertex would land at (83.330, 44.691); at the wall's
// 38.1177 m it lands at (76.977, 26.495).
TEST(PlanConversion, WorkedExampleRoofTakesItsWallHeightAndItsPlanPoints) {
  ObliqueViewState state = StateFromBoxes("1000", "500", 780.0);
  BuildingTable buildings;
  WallTable walls;
  AppendBuilding(buildings, {{100, 50}, {-100, 50}, {0, 0}, {100, 50}}, 0.0f, VertexPair::Image);
  AddWallEdge(walls, 100, 50, 100, 30, 0);
  ComputeFlatTopHeightAndArea(buildings, walls, state, 780.0);

  EXPECT_NEAR(buildings.gFlatTopHeight[0], 38.1177, 1e-4);
  const PlanPointCase cases[] = {
      {100, 50, 76.977, 26.495}, {-100, 50, -76.977, 26.495}, {0, 0, 0.0, -14.789}, {100, 50, 76.977, 26.495}};
  // The outline is closed: slot 3 repeats slot 0 and is converted like any other vertex.
  for (int j = 0; j < 4; ++j) {
    EXPECT_NEAR(buildings.gFlatTopAreaX[j], cases[j].x, 1e-3) << "slot " << j;
    EXPECT_NEAR(buildings.gFlatTopAreaY[j], cases[j].y, 1e-3) << "slot " << j;
  }

  // Counter-clockwise by 30 degrees: x = 76.977 * 0.866 - 26.495 * 0.5 = 53.417 and y = 76.977 *
  // 0.5 + 26.495 * 0.866 = 61.434.
  SetGoogleBillTopArea(buildings, 30.0f);
  EXPECT_NEAR(buildings.gGoogleBillTopAreaX[0], 53.417, 1e-3);
  EXPECT_NEAR(buildings.gGoogleBillTopAreaY[0], 61.434, 1e-3);
  EXPECT_NEAR(buildings.gGoogleBillTopAreaX[2], 7.394, 1e-3);
  EXPECT_NEAR(buildings.gGoogleBillTopAreaY[2], -12.807, 1e-3);
}

TEST(PlanConversion, PlanPointsMatchAnIndependentEvaluationOfTheCameraModel) {
  // The closed forms: T = tan(theta + atan(y/H)); plan y = T (H cos theta - h) - H sin theta;
  // plan x = x (H + sin theta (T H cos theta - H sin theta)) / H (1 - h / (H cos theta)).
  const double width = 785.0;
  ObliqueViewState state = StateFromBoxes("598", "102.1", width);
  const double theta = state.geometry.gSlideAngle * kDegreesToRadians;
  // Despite its name, gFlatHeight enters the model as the slant distance H along the view axis,
  // not as the flat view's altitude.
  const double H = state.geometry.gFlatHeight;
  // The scale spreads H over 85% of the view width. It is rounded to float first because the state
  // stores a float; points computed from the unrounded value would differ slightly from the
  // converted ones.
  const double m = static_cast<float>(H / (width * 0.85));
  const testing::Outline roof = {{-350, 300}, {380, 310}, {390, -320}, {-12.5f, -0.25f}, {-350, 300}};
  BuildingTable buildings;
  AppendBuilding(buildings, roof, 23.6f, VertexPair::Image);
  ComputeFlatTopArea(buildings, state, width);
  EXPECT_EQ(state.gMeterPerPixel, static_cast<float>(m));
  for (int j = 0; j < static_cast<int>(roof.size()); ++j) {
    const double x = m * roof[j].first;
    const double y = m * roof[j].second;
    const double h = 23.6f;
    const double T = std::tan(theta + std::atan(y / H));
    const double planY = T * (H * std::cos(theta) - h) - H * std::sin(theta);
    // The first factor is X / K, the across-view ground distance; the second shrinks it by the
    // roof's share of the camera altitude H cos theta.
    const double planX = x * (H + std::sin(theta) * (T * H * std::cos(theta) - H * std::sin(theta))) / H *
                         (1.0 - h / (H * std::cos(theta)));
    EXPECT_NEAR(buildings.gFlatTopAreaX[j], planX, 1e-4) << "slot " << j;
    EXPECT_NEAR(buildings.gFlatTopAreaY[j], planY, 1e-4) << "slot " << j;
  }
}

// Three roofs share one outline, so their heights can differ only through the wall lines or the
// starting values 5, 7 and 9. Roof 1 owns two lines that are not adjacent in the table, which
// shows that the owner index selects them, not their position.
TEST(PlanConversion, ARoofTakesTheMeanOfItsOwnWallLinesOnly) {
  ObliqueViewState state = StateFromBoxes("1000", "500", 780.0);
  BuildingTable buildings;
  WallTable walls;
  const testing::Outline square = {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}};
  AppendBuilding(buildings, square, 5.0f, VertexPair::Image);
  AppendBuilding(buildings, square, 7.0f, VertexPair::Image);
  AppendBuilding(buildings, square, 9.0f, VertexPair::Image);
  AddWallEdge(walls, 0, 60, 0, 30, 1);
  AddWallEdge(walls, 5, 80, 5, 20, 0);  // another roof's wall line
  AddWallEdge(walls, 0, 20, 0, 50, 1);  // ends given foot first
  AddWallEdge(walls, 0, 20, 0, 50, 7);  // a roof that does not exist
  const float m = *MeterPerPixelFor(state.geometry.gFlatHeight, 780.0);
  const double first = *WallLineHeight(state.geometry, m, 60, 30);
  const double second = *WallLineHeight(state.geometry, m, 20, 50);
  const double other = *WallLineHeight(state.geometry, m, 80, 20);

  ComputeFlatTopHeight(buildings, walls, state, 780.0);
  EXPECT_EQ(buildings.gFlatTopHeight[0], static_cast<float>(other));
  // The mean is formed in double and rounded to float once; rounding each height first could
  // change the last bit and fail this exact comparison.
  EXPECT_EQ(buildings.gFlatTopHeight[1], static_cast<float>((first + second) / 2));
  EXPECT_EQ(buildings.gFlatTopHeight[2], 9.0f);  // no wall line: keeps its height
}

// The slots and the scale hold marker values beforehand, so a stray write would show. The wall
// line names roof 0, which does not exist here, and must not create a height for it.
TEST(PlanConversion, WithoutRoofsNothingChangesNotEvenTheScale) {
  ObliqueViewState state = StateFromBoxes("1000", "500", 780.0);
  state.gMeterPerPixel = 0.25f;
  BuildingTable buildings;
  buildings.gFlatTopAreaX.Set(0, 3.0f);
  buildings.gGoogleBillTopAreaX.Set(0, 4.0f);
  const BuildingTable before = buildings;
  WallTable walls;
  AddWallEdge(walls, 0, 20, 0, 50, 0);
  ComputeFlatTopHeight(buildings, walls, state, 780.0);
  ComputeFlatTopArea(buildings, state, 780.0);
  SetGoogleBillTopArea(buildings, 45.0f);
  EXPECT_EQ(state.gMeterPerPixel, 0.25f);
  EXPECT_TRUE(buildings.gFlatTopAreaX == before.gFlatTopAreaX);
  EXPECT_TRUE(buildings.gGoogleBillTopAreaX == before.gGoogleBillTopAreaX);
  EXPECT_TRUE(buildings.gFlatTopHeight == before.gFlatTopHeight);
}

// A default state has no slant distance, so no height or point can be computed and 0 is stored
// instead. Roof 0 owns a wall line, so its 20 is replaced by 0; roof 1 owns none and keeps 12. The
// 99s show that the old plan points are overwritten rather than left in place.
TEST(PlanConversion, WithoutASlantDistanceEveryPointIsTheOriginAndWalledRoofsAreFlat) {
  ObliqueViewState state;  // nothing set yet
  BuildingTable buildings;
  WallTable walls;
  AppendBuilding(buildings, {{100, 50}, {-100, 50}, {0, 0}, {100, 50}}, 20.0f, VertexPair::Image);
  AppendBuilding(buildings, {{10, 10}, {20, 10}, {20, 20}, {10, 10}}, 12.0f, VertexPair::Image);
  for (int j = 0; j < 8; ++j) {
    buildings.gFlatTopAreaX.Set(j, 99.0f);
    buildings.gFlatTopAreaY.Set(j, 99.0f);
  }
  AddWallEdge(walls, 100, 50, 100, 30, 0);
  ComputeFlatTopHeightAndArea(buildings, walls, state, 780.0);
  EXPECT_EQ(buildings.gFlatTopHeight[0], 0.0f);
  EXPECT_EQ(buildings.gFlatTopHeight[1], 12.0f);
  for (int j = 0; j < 8; ++j) {
    EXPECT_EQ(buildings.gFlatTopAreaX[j], 0.0f) << j;
    EXPECT_EQ(buildings.gFlatTopAreaY[j], 0.0f) << j;
  }
  EXPECT_EQ(state.gMeterPerPixel, 0.0f);
}

// The turn reads the flat arrays and writes only the turned ones, so it can be repeated with
// another angle without adding up. The 90 degree results follow from the original points: (1, 0)
// goes to (0, 1) and (0, 2) to (-2, 0).
TEST(PlanConversion, TheTurnToNorthTouchesTheRoofSlotsOnly) {
  BuildingTable buildings;
  AppendBuilding(buildings, {{1, 0}, {0, 2}, {-3, 0}, {1, 0}}, 8.0f, VertexPair::Flat);
  buildings.gGoogleBillTopAreaX.Set(4, 55.0f);  // beyond the last roof

  SetGoogleBillTopArea(buildings, 0.0f);
  for (int j = 0; j < 4; ++j) {
    EXPECT_EQ(buildings.gGoogleBillTopAreaX[j], buildings.gFlatTopAreaX[j]) << j;
    EXPECT_EQ(buildings.gGoogleBillTopAreaY[j], buildings.gFlatTopAreaY[j]) << j;
  }
  SetGoogleBillTopArea(buildings, 90.0f);
  EXPECT_NEAR(buildings.gGoogleBillTopAreaX[0], 0.0, 1e-6);
  EXPECT_NEAR(buildings.gGoogleBillTopAreaY[0], 1.0, 1e-6);
  EXPECT_NEAR(buildings.gGoogleBillTopAreaX[1], -2.0, 1e-6);
  EXPECT_NEAR(buildings.gGoogleBillTopAreaY[1], 0.0, 1e-6);
  EXPECT_EQ(buildings.gGoogleBillTopAreaX[4], 55.0f);
  EXPECT_EQ(buildings.gFlatTopHeight[0], 8.0f);
  EXPECT_EQ(buildings.gFlatTopAreaX[1], 0.0f);
}

// A footprint at the end of the float range can turn past it: such a coordinate is placed
// at 0 like any that cannot be computed, never stored as an infinity, and the turn names the
// roof. The same footprint not turned stays as it is.
TEST(PlanConversion, ATurnPastTheFloatRangeStoresZeroAndNamesTheRoof) {
  BuildingTable buildings;
  AppendBuilding(buildings, {{1, 0}, {0, 2}, {-3, 0}, {1, 0}}, 8.0f, VertexPair::Flat);
  // This roof's outline starts at slot 4, after the four slots of roof 0. Its large coordinates
  // still fit a float, whose limit is about 3.4e38.
  AppendBuilding(buildings, {{3.0e38f, 3.0e38f}, {-1, 0}, {0, -1}, {3.0e38f, 3.0e38f}}, 3.3e38f, VertexPair::Flat);

  EXPECT_EQ(SetGoogleBillTopArea(buildings, 0.0f), -1);
  EXPECT_EQ(buildings.gGoogleBillTopAreaY[4], 3.0e38f);

  // At 315 degrees the sine is negative, so both terms of x add up to about 4.24e38, while those
  // of y nearly cancel. Only x overflows, and the returned 1 is the roof's index, not a count; -1
  // above means that no roof was affected.
  EXPECT_EQ(SetGoogleBillTopArea(buildings, 315.0f), 1);  // east 3e38 x sqrt 2: beyond
  EXPECT_EQ(buildings.gGoogleBillTopAreaX[4], 0.0f);
  EXPECT_TRUE(std::isfinite(buildings.gGoogleBillTopAreaY[4]));
  EXPECT_NEAR(buildings.gGoogleBillTopAreaY[5], std::sqrt(0.5), 1e-6);  // the roof's other points turn
  EXPECT_NEAR(buildings.gGoogleBillTopAreaX[0], std::sqrt(0.5), 1e-6);  // and the other roof's
}

}  // namespace
}  // namespace umbrane
