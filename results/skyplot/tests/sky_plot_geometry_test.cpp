/*
 * Checks the arithmetic that turns the day's sun table and the obstacle profile into chart and sky
 * plot positions, without drawing anything. A stored azimuth is mirrored into a plot direction and
 * rounded to a whole degree of the profile; the height found there decides sunlit or shaded for
 * both the bars and the sun icon. The tests start from zeroed tables and set just the entries they
 * need.
 */
#include "results/skyplot/sky_plot_geometry.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

namespace umbrane::skyplot {
namespace {

// Absorbs the rounding of sine and cosine: the cosine of 90 degrees does not come out as exactly
// zero.
constexpr double kTolerance = 1e-9;

// A day's table where only the steps a test sets have sun.
struct SunTableFixture {
  // Valid steps are 0 to 300, and a step left at zero elevation counts as having no sun.
  std::array<float, 301> elevation{};
  std::array<float, 301> azimuth{};
  SunTrack Track() const { return {elevation, azimuth}; }
};

TEST(SkyPlotGeometry, HorizonIsReadAtTheNearestEvenDegreeWith360AsZero) {
  struct Case {
    double direction;
    int degree;
  };
  // Halves go to the even neighbour, so 1.5 and 2.5 both give 2. 359.5 goes to 360, which wraps to
  // 0.
  const Case cases[] = {{359.6, 0}, {359.5, 0}, {0.5, 0}, {1.5, 2}, {2.5, 2}, {0.0, 0}, {180.4, 180}, {270.5, 270}};
  for (const auto& c : cases) {
    EXPECT_EQ(HorizonDegree(c.direction), c.degree) << "direction " << c.direction;
  }
}

TEST(SkyPlotGeometry, SunDirectionMirrorsTheStoredAzimuth) {
  struct Case {
    float azimuth;
    double direction;
  };
  // Stored azimuths run from east toward south; plot directions counter-clockwise.
  const Case cases[] = {{0.0F, 0.0}, {90.0F, 270.0}, {180.0F, 180.0}, {270.0F, 90.0}, {360.0F, 0.0}};
  for (const auto& c : cases) {
    EXPECT_NEAR(SunPlotDirection(c.azimuth), c.direction, kTolerance) << "azimuth " << c.azimuth;
  }
  // Entry 360 stays zero, so a read that did not wrap 360 to 0 would give 0 here instead of 7.
  std::array<float, 401> profile{};
  profile[0] = 7.0F;
  profile[1] = 3.0F;
  EXPECT_EQ(HorizonForSun(profile, 0.0F), 7.0F) << "due east reads direction 0";
  EXPECT_EQ(HorizonForSun(profile, 0.4F), 7.0F) << "359.6 reads direction 0";
  EXPECT_EQ(HorizonForSun(profile, 359.0F), 3.0F);
}

TEST(SkyPlotGeometry, SkyAndSunPointsPutNorthUpAndEastRight) {
  // The distance from the centre is 90 less the elevation, so at the zenith it is 0 and the
  // direction no longer matters.
  const PlotPoint north = SkyPoint(90.0, 0.0);
  EXPECT_NEAR(north.x, 0.0, kTolerance);
  EXPECT_NEAR(north.y, 90.0, kTolerance);
  const PlotPoint zenith = SkyPoint(123.0, 90.0);
  EXPECT_NEAR(zenith.x, 0.0, kTolerance);
  EXPECT_NEAR(zenith.y, 0.0, kTolerance);
  // The sun due south at 30 degrees stands below the centre.
  const PlotPoint southSun = SunTrackPoint(30.0F, 90.0F);
  EXPECT_NEAR(southSun.x, 0.0, kTolerance);
  EXPECT_NEAR(southSun.y, -60.0, kTolerance);
  const PlotPoint eastSun = SunTrackPoint(0.0F, 0.0F);
  EXPECT_NEAR(eastSun.x, 90.0, kTolerance);
}

TEST(SkyPlotGeometry, ChartPlacesStepsFifteenUnitsAnHour) {
  // A step is five minutes and 1.25 units wide, counted from step 48: (72 - 48) * 1.25 = 30.
  EXPECT_DOUBLE_EQ(ChartX(48), 0.0);
  EXPECT_DOUBLE_EQ(ChartX(72), 30.0);
  EXPECT_DOUBLE_EQ(ChartX(144), 120.0);
  EXPECT_DOUBLE_EQ(ChartX(240), 240.0);
  // One-digit hours start 2 units left of their line and two-digit hours 3: 75 - 2 = 73 for hour
  // 9, 90 - 3 = 87 for hour 10.
  EXPECT_DOUBLE_EQ(HourLabelPosition(4).x, -2.0);
  EXPECT_DOUBLE_EQ(HourLabelPosition(9).x, 73.0);
  EXPECT_DOUBLE_EQ(HourLabelPosition(10).x, 87.0);
  EXPECT_DOUBLE_EQ(HourLabelPosition(20).y, -1.0);
}

TEST(SkyPlotGeometry, ElevationBarsSitLeftOfTheirStepAndUseAStrictSunlitTest) {
  SunTableFixture sun;
  std::array<float, 401> profile{};
  profile[270] = 20.0F;  // the sun due south (azimuth 90) stands against direction 270
  sun.elevation[100] = 25.0F;
  sun.azimuth[100] = 90.0F;
  sun.elevation[101] = 20.0F;  // exactly at the obstacle: shaded
  sun.azimuth[101] = 90.0F;
  sun.elevation[102] = 0.0F;  // on the horizon line: no bar
  sun.elevation[103] = 5.0F;  // a direction with nothing in it: sunlit, even below the mask
  sun.azimuth[103] = 45.0F;

  const auto lit = ElevationBar(sun.Track(), profile, 100);
  ASSERT_TRUE(lit.has_value());
  EXPECT_TRUE(lit->sunlit);
  // Step 100 lies at 65, so its bar runs from 63.5 to 64.75; step 101 starts at 66.25 - 1.5 =
  // 64.75.
  EXPECT_DOUBLE_EQ(lit->left, ChartX(100) - 1.5);
  EXPECT_DOUBLE_EQ(lit->right, ChartX(100) - 0.25);
  EXPECT_DOUBLE_EQ(lit->top, 25.0);

  const auto atObstacle = ElevationBar(sun.Track(), profile, 101);
  ASSERT_TRUE(atObstacle.has_value());
  EXPECT_FALSE(atObstacle->sunlit);
  EXPECT_DOUBLE_EQ(atObstacle->left, lit->right) << "neighbouring bars touch";

  EXPECT_FALSE(ElevationBar(sun.Track(), profile, 102).has_value());
  EXPECT_TRUE(ElevationBar(sun.Track(), profile, 103)->sunlit);
}

TEST(SkyPlotGeometry, ObstacleLabelSitsOnTheHighestSouthernObstacle) {
  std::array<float, 401> profile{};
  EXPECT_FALSE(ObstacleLabelAnchor(profile).has_value()) << "no buildings, no label";

  profile[90] = 40.0F;  // north only: still no label
  EXPECT_FALSE(ObstacleLabelAnchor(profile).has_value());

  profile[200] = 5.0F;
  profile[250] = 12.0F;
  profile[300] = 12.0F;  // an equal maximum later does not move the label
  const auto anchor = ObstacleLabelAnchor(profile);
  ASSERT_TRUE(anchor.has_value());
  const PlotPoint expected = SkyPoint(250.0, 12.0);
  EXPECT_NEAR(anchor->x, expected.x, kTolerance);
  EXPECT_NEAR(anchor->y, expected.y, kTolerance);

  std::array<float, 401> eastOnly{};
  eastOnly[0] = 9.0F;  // direction 360 of the pass reads direction 0
  const auto eastAnchor = ObstacleLabelAnchor(eastOnly);
  ASSERT_TRUE(eastAnchor.has_value());
  EXPECT_NEAR(eastAnchor->x, 81.0, kTolerance);
}

TEST(SkyPlotGeometry, HorizonRingClosesOnDirectionZero) {
  std::array<float, 401> profile{};
  auto ring = HorizonRing(profile);
  // One point a degree from 0 to 360, the last repeating the first so that the line closes.
  ASSERT_EQ(ring.size(), 361U);
  for (const auto& p : ring) EXPECT_NEAR(std::hypot(p.x, p.y), 90.0, 1e-9);

  profile[0] = 30.0F;
  profile[359] = 10.0F;
  ring = HorizonRing(profile);
  // The last point takes profile[0], 90 - 30 = 60. Reading the zero at entry 360 would put it at
  // 90 and leave the ring open.
  EXPECT_NEAR(ring[360].x, 60.0, kTolerance);
  EXPECT_NEAR(ring[360].y, ring[0].y, kTolerance);
  EXPECT_NEAR(std::hypot(ring[359].x, ring[359].y), 80.0, 1e-9);
}

TEST(SkyPlotGeometry, ChordCirclesStartAtTheEastAndClose) {
  const auto grid = ChordCircle(60.0, 90);
  ASSERT_EQ(grid.size(), 91U);
  EXPECT_NEAR(grid[0].x, 60.0, kTolerance);
  EXPECT_NEAR(grid[0].y, 0.0, kTolerance);
  EXPECT_NEAR(grid[1].y, 60.0 * std::sin(4.0 * 3.14159265358979323846 / 180.0), kTolerance)
      << "counter-clockwise, 4 degrees a chord";
  EXPECT_NEAR(grid[90].x, 60.0, kTolerance);
  EXPECT_NEAR(grid[90].y, 0.0, 1e-9);
  // Zero chords is accepted and gives no points at all, not even the start.
  EXPECT_TRUE(ChordCircle(10.0, 0).empty());
}

TEST(SkyPlotGeometry, SunIconHidesAtOrBelowTheMaskAndOtherwiseShowsTheObstacleTest) {
  SunTableFixture sun;
  std::array<float, 401> profile{};
  profile[270] = 25.0F;
  sun.elevation[60] = 10.0F;  // at the mask, nothing in the way: hidden all the same
  sun.azimuth[60] = 45.0F;
  sun.elevation[100] = 30.0F;
  sun.azimuth[100] = 90.0F;
  sun.elevation[101] = 25.0F;
  sun.azimuth[101] = 90.0F;

  EXPECT_EQ(PlaceSunIcon(sun.Track(), profile, 10.0F, 60).icon, SunIcon::kHidden);
  const auto lit = PlaceSunIcon(sun.Track(), profile, 10.0F, 100);
  EXPECT_EQ(lit.icon, SunIcon::kSunlit);
  // The sun itself is at (0, -60); the picture's corner lies 4 units left of it and 4 above, as y
  // grows upward.
  EXPECT_NEAR(lit.topLeft.x, -4.0, 1e-9);
  EXPECT_NEAR(lit.topLeft.y, -60.0 + 4.0, 1e-9);
  // 25 degrees against a 25-degree obstacle counts as behind, the same strict test as for the
  // bars.
  EXPECT_EQ(PlaceSunIcon(sun.Track(), profile, 10.0F, 101).icon, SunIcon::kBehindObstacle);
}

TEST(SkyPlotGeometry, ReadsOutsideTheTablesGiveZero) {
  std::array<float, 10> shortProfile{};
  // Filled with 50 so that a zero result cannot have come from the table.
  shortProfile.fill(50.0F);
  EXPECT_EQ(HorizonElevation(shortProfile, 300), 0.0F);
  EXPECT_EQ(HorizonElevation(shortProfile, -1), 0.0F);
  SunTableFixture sun;
  EXPECT_EQ(sun.Track().ElevationAt(301), 0.0F);
  EXPECT_FALSE(ElevationBar(sun.Track(), shortProfile, 500).has_value());
}

}  // namespace
}  // namespace umbrane::skyplot
