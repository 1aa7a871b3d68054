/*
 * Checks how the texts of four altitude boxes turn into the geometry of an oblique view, and how
 * the height of a wall line follows from that geometry. The texts are read into box values, and a
 * refresh uses these with the tilt table and the photo width to rewrite an ObliqueViewState. The
 * table has to be filled before any refresh. A refresh is run directly, as the first step of
 * showing a wall height, or only when the state has no slant distance yet. The tests look at both
 * the returned outcome and the state left behind, since a refusal must leave the state as it was.
 */
#include "obliqueedit/geometry/altitude_refresh.h"

#include <gtest/gtest.h>

#include <cmath>

#include "obliqueedit/geometry/angle_units.h"
#include "obliqueedit/geometry/height_texts.h"

namespace umbrane {
namespace {

constexpr double kPhotoWidth = 780.0;

class AltitudeRefreshTest : public ::testing::Test {
 protected:
  // GoogleTest builds a new fixture for each test, so the table is filled anew every time and no
  // test sees another's.
  void SetUp() override { InitHeightRatioAngleTable(table_); }

  TiltCalibrationTable table_;
};

// One row of box texts with the geometry expected from them. A row that lists eight values gets
// the default angle tolerance.
struct GeometryExpectation {
  const char* flatMetres;
  const char* flatFeet;
  const char* obliqueMetres;
  const char* obliqueFeet;
  double sourceHeight;
  double flatHeight;
  double slideHeight;
  double slideAngle;
  double angleTolerance = 1e-4;
};

TEST_F(AltitudeRefreshTest, BoxesGiveTheViewGeometry) {
  // Worked through for the second row: 3281 ft * 0.3048 = 1000.049 m, and the arc cosine of 500 /
  // 1000.049 is 60.0016 degrees. In the fifth row 1000 ft is 304.8 m, less than the 500 m
  // altitude, so the cosine would exceed 1 and no angle exists.
  const GeometryExpectation cases[] = {
      // Both metre values: the table tilt for their ratio, and the slant distance it implies.
      {"1000", "3281", "500", "1640", 1000.0, 536.313, 500.0, 21.2051},
      // Flat metres empty: its feet give the slant distance, the tilt that of a camera at the
      // oblique altitude looking that far.
      {"", "3281", "500", "", 0.0, 1000.049, 500.0, 60.0016},
      {"", "3281", "", "1640", 0.0, 1000.049, 499.872, 60.0101},
      // No flat altitude at all: the oblique metres over cos 1 degree.
      // (Near 1 degree the arc cosine magnifies the float rounding of the slant distance.)
      {"", "", "500", "", 0.0, 500.0 / std::cos(kDegreesToRadians), 500.0, 1.0, 1e-3},
      // A flat distance below the camera's altitude has no tilt: the table's -1 stays.
      {"", "1000", "500", "", 0.0, 304.8, 500.0, -1.0},
      // Texts are read by their leading number, blanks ignored.
      {" 1000m", "x", "5 00", "", 1000.0, 536.313, 500.0, 21.2051},
  };
  for (const GeometryExpectation& c : cases) {
    // A new state for each row, so a value left over from the row before cannot pass for a result.
    ObliqueViewState state;
    const AltitudeRefresh refresh = RefreshGeometryFromAltitudes(
        state, table_, ReadAltitudeBoxes(c.flatMetres, c.flatFeet, c.obliqueMetres, c.obliqueFeet), kPhotoWidth);
    const ObliqueViewGeometry& g = state.geometry;
    const std::string where = std::string("boxes '") + c.flatMetres + "' '" + c.flatFeet + "' '" + c.obliqueMetres +
                              "' '" + c.obliqueFeet + "'";
    EXPECT_FALSE(refresh.refused) << where;
    EXPECT_NEAR(g.gSourceHeight, c.sourceHeight, 1e-4) << where;
    EXPECT_NEAR(g.gFlatHeight, c.flatHeight, 1e-3) << where;
    EXPECT_NEAR(g.gSlideHeight, c.slideHeight, 1e-3) << where;
    EXPECT_NEAR(g.gSlideAngle, c.slideAngle, c.angleTolerance) << where;
    // Compared exactly: the scale is this quotient worked out in double and rounded once to float.
    // For 536.313 it is 536.313 / 663 = 0.808918.
    EXPECT_EQ(state.gMeterPerPixel, static_cast<float>(g.gFlatHeight / (kPhotoWidth * 0.85))) << where;
    EXPECT_EQ(g.gNorthAngle, 0.0f) << where;
  }
}

TEST_F(AltitudeRefreshTest, WorkedExampleShowsTheWallHeightInBothOrders) {
  const AltitudeBoxValues boxes = ReadAltitudeBoxes("1000", "3281", "500", "1640");
  // The higher row counts as the top whichever way the line was drawn. Rows 50 and 30 lie at 25.52
  // and 23.80 degrees, with tangents 0.4774 and 0.4410, so the height is 500 * (0.4774 - 0.4410) /
  // 0.4774, about 38.12.
  for (const auto& [top, foot] : {std::pair{50.0f, 30.0f}, std::pair{30.0f, 50.0f}}) {
    ObliqueViewState state;
    const WallHeightShown shown = ShowWallLineHeight(state, table_, boxes, kPhotoWidth, top, foot);
    EXPECT_NEAR(shown.refresh.ratio, 0.5, 0.0);
    EXPECT_NEAR(shown.refresh.tableTilt, 21.2051, 1e-4);
    EXPECT_NEAR(state.gMeterPerPixel, 0.808918, 1e-6);
    // Stops here when there is no height, because the next line dereferences it.
    ASSERT_TRUE(shown.height);
    EXPECT_NEAR(*shown.height, 38.1177, 1e-4) << "top " << top << " foot " << foot;
    EXPECT_EQ(WallHeightText(shown.height), "38.1");
  }
}

TEST_F(AltitudeRefreshTest, ARatioOutsideTheTableIsRefusedAndChangesNothing) {
  ObliqueViewState state;
  // Nonzero values throughout, so that a refusal that cleared or overwrote a field would show.
  state.geometry = {900.0f, 400.0f, 420.0f, 17.5f, 30.0f};
  state.gMeterPerPixel = 0.75f;
  const ObliqueViewState before = state;
  // Gives the ratios 0.1, 1.0 and 1.5, all outside the table. The state is shared by the three
  // rounds and must survive each of them.
  for (const char* oblique : {"100", "1000", "1500"}) {
    const WallHeightShown shown =
        ShowWallLineHeight(state, table_, ReadAltitudeBoxes("1000", "3281", oblique, ""), kPhotoWidth, 50.0f, 30.0f);
    EXPECT_TRUE(shown.refresh.refused) << oblique;
    EXPECT_EQ(shown.refresh.tableTilt, kRatioOutsideTable) << oblique;
    // No height is shown even though the state still holds a slant distance and a scale that one
    // could be worked out from.
    EXPECT_FALSE(shown.height) << oblique;
    EXPECT_EQ(WallHeightText(shown.height), "") << oblique;
    EXPECT_EQ(state.geometry.gSourceHeight, before.geometry.gSourceHeight);
    EXPECT_EQ(state.geometry.gSlideHeight, before.geometry.gSlideHeight);
    EXPECT_EQ(state.geometry.gFlatHeight, before.geometry.gFlatHeight);
    EXPECT_EQ(state.geometry.gSlideAngle, before.geometry.gSlideAngle);
    EXPECT_EQ(state.gMeterPerPixel, before.gMeterPerPixel);
  }
  EXPECT_NEAR(RefreshGeometryFromAltitudes(state, table_, ReadAltitudeBoxes("1000", "", "100", ""), kPhotoWidth).ratio,
              0.1, 1e-12);
}

TEST_F(AltitudeRefreshTest, AMissingSlantDistanceGivesNoHeight) {
  // Flat metres without oblique metres: the slant distance comes out 0.
  ObliqueViewState state;
  // The 1640 ft are not used in place of the empty oblique metres, because flat metres are given;
  // they count only when that box is empty, as in the third row of the table above.
  const WallHeightShown shown =
      ShowWallLineHeight(state, table_, ReadAltitudeBoxes("1000", "", "", "1640"), kPhotoWidth, 50.0f, 30.0f);
  EXPECT_FALSE(shown.refresh.refused);
  EXPECT_EQ(state.geometry.gFlatHeight, 0.0f);
  EXPECT_EQ(state.gMeterPerPixel, 0.0f);
  EXPECT_FALSE(shown.height);
}

TEST_F(AltitudeRefreshTest, TheFlatViewEntryRefreshesOnlyWithoutASlantDistance) {
  const AltitudeBoxValues boxes = ReadAltitudeBoxes("1000", "3281", "500", "1640");
  ObliqueViewState loaded;
  // The third value is the slant distance, 320. Being nonzero, it makes the call return an empty
  // optional and leave the state alone.
  loaded.geometry = {800.0f, 300.0f, 320.0f, 20.0f, 0.0f};
  loaded.gMeterPerPixel = 0.5f;
  EXPECT_FALSE(RefreshGeometryWhenUnset(loaded, table_, boxes, kPhotoWidth));
  EXPECT_EQ(loaded.geometry.gFlatHeight, 320.0f);
  EXPECT_EQ(loaded.gMeterPerPixel, 0.5f);

  ObliqueViewState unset;
  const std::optional<AltitudeRefresh> refresh = RefreshGeometryWhenUnset(unset, table_, boxes, kPhotoWidth);
  ASSERT_TRUE(refresh);
  EXPECT_FALSE(refresh->refused);
  EXPECT_NEAR(unset.geometry.gFlatHeight, 536.313, 1e-3);
}

TEST_F(AltitudeRefreshTest, WallHeightAtTheStoredScaleMatchesAnIndependentEvaluation) {
  // tan(theta + atan(Y/H)) for both rows, the closed form of the wall height.
  ObliqueViewState state;
  RefreshGeometryFromAltitudes(state, table_, ReadAltitudeBoxes("1962", "", "335", ""), 785.0);
  const double theta = state.geometry.gSlideAngle * kDegreesToRadians;
  const double H = state.geometry.gFlatHeight;
  // Distance, angle and scale are taken from the state as stored, so both evaluations start from
  // the same rounded floats and can agree within 1e-9.
  const double m = state.gMeterPerPixel;
  // Covers both rows above the centre, both below it, a line of no length, whose height is 0, and
  // one across the centre.
  const float rows[][2] = {{120.0f, 80.0f}, {-40.0f, -95.5f}, {10.0f, 10.0f}, {300.0f, -300.0f}};
  for (const auto& row : rows) {
    const double a = m * std::max(row[0], row[1]);
    const double b = m * std::min(row[0], row[1]);
    const double ta = std::tan(theta + std::atan(a / H));
    const double tb = std::tan(theta + std::atan(b / H));
    const double expected = H * std::cos(theta) * (ta - tb) / ta;
    const std::optional<double> height = WallLineHeight(state.geometry, state.gMeterPerPixel, row[0], row[1]);
    ASSERT_TRUE(height);
    EXPECT_NEAR(*height, expected, 1e-9) << row[0] << " / " << row[1];
  }
}

}  // namespace
}  // namespace umbrane
