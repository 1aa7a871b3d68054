/*
 * Checks the horizon march over a grid of building heights: the largest angle a ray meets, the
 * whole-degree direction a sun azimuth maps to, and the sunlit verdicts, daily tenths and time
 * window built on them. Directions run counterclockwise from east while azimuths run clockwise, so
 * tests with a building due east use 0 for both. Expected angles come from a few hand-placed
 * cells, and observers off the grid are compared with a plain march written out in the test. The
 * daily-window test carries one settings object from call to call, so its calls must stay in
 * order.
 */
#include "core/horizon_march.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <set>
#include <vector>

namespace umbrane {
namespace {

// Degrees per radian. Some tests compare angles with EXPECT_EQ, to the last bit, so the digits
// here matter.
constexpr double kDegrees = 57.29577951308238;

// 324 and 270 are the highest column and row, both still on the grid, not cell counts.
MarchGrid SmallGrid(const HeightGrid& heights, float cellSize) { return MarchGrid{heights, 0.0f, 324, 270, cellSize}; }

std::set<int> DirectionsSeen(const MarchGrid& grid, int column, int row) {
  std::set<int> seen;
  for (int d = 0; d < 360; ++d) {
    if (ComputeHorizonAngle(grid, column, row, d) > 0.0) seen.insert(d);
  }
  return seen;
}

// Both ends are included. A range that crosses east has to be joined from two calls, since from >
// to gives an empty set.
std::set<int> DirectionRange(int from, int to) {
  std::set<int> directions;
  for (int d = from; d <= to; ++d) directions.insert(d);
  return directions;
}

// The index is 360 minus the azimuth with the fraction dropped, not rounded: 0.5 gives 359.5 and
// so 359, and 359.5 gives 0.5 and so 0.
TEST(SunDirectionIndex, CountsCounterClockwiseFromEast) {
  const std::vector<std::pair<float, int>> cases = {
      {0.0f, 0}, {90.0f, 270}, {270.0f, 90}, {0.5f, 359}, {359.5f, 0}, {180.0f, 180},
      // So close to 0 that -a + 360 rounds to 360 in float: east, not "no direction".
      {1.0e-6f, 0}, {1.5e-5f, 0}};
  for (const auto& [azimuth, direction] : cases) {
    EXPECT_EQ(SunDirectionIndex(azimuth), direction) << "azimuth " << azimuth;
  }
}

TEST(ComputeHorizonAngle, EmptyGridGivesZeroEverywhere) {
  HeightGrid heights;
  const MarchGrid grid = SmallGrid(heights, 2.0f);
  // -1 and 360 lie just outside the valid directions 0 to 359 and must give 0 as well.
  for (int d = -1; d <= 360; ++d) EXPECT_EQ(ComputeHorizonAngle(grid, 100, 100, d), 0.0) << d;
}

TEST(ComputeHorizonAngle, SingleCellsAndTheDirectionsThatSeeThem) {
  HeightGrid east;
  east.Set(103, 100, 7.0f);  // 3.5 cells of 2 m away: 7 m
  const MarchGrid eastGrid = SmallGrid(east, 2.0f);
  EXPECT_NEAR(ComputeHorizonAngle(eastGrid, 100, 100, 0), 45.0, 1e-9);
  // The cell is reached at step 3, where the ray's row is off by 3 * tan(d) before rounding. At 9
  // degrees that is 0.475, which rounds to row 100; at 10 degrees it is 0.529, which rounds to row
  // 101 and misses.
  std::set<int> expected = DirectionRange(351, 359);
  for (int d : DirectionRange(0, 9)) expected.insert(d);
  EXPECT_EQ(DirectionsSeen(eastGrid, 100, 100), expected);

  HeightGrid north;
  // Step 4 lies 4.5 cells of 2 m away, so 9 m high gives 45 degrees. The column drifts by 4 * tan
  // of the angle off north: 0.491 at 7 degrees still hits, 0.562 at 8 degrees misses, hence 83 to
  // 97.
  north.Set(100, 104, 9.0f);
  const MarchGrid northGrid = SmallGrid(north, 2.0f);
  EXPECT_NEAR(ComputeHorizonAngle(northGrid, 100, 100, 90), 45.0, 1e-9);
  EXPECT_EQ(DirectionsSeen(northGrid, 100, 100), DirectionRange(83, 97));
}

TEST(ComputeHorizonAngle, OwnBuildingCountsAtHalfACell) {
  HeightGrid heights;
  heights.Set(100, 100, 5.0f);
  const MarchGrid grid = SmallGrid(heights, 2.0f);
  // Step 0 is half a 2 m cell away, 1 m, and has no sideways drift yet, so the direction cannot
  // change the result.
  const double expected = std::atan(5.0 / 1.0) * kDegrees;
  for (int d = 0; d < 360; ++d) EXPECT_EQ(ComputeHorizonAngle(grid, 100, 100, d), expected) << d;
  EXPECT_NEAR(expected, 78.69, 0.005);
}

TEST(ComputeHorizonAngle, RayEndsWhereTheMinorIndexLeavesTheGrid) {
  HeightGrid heights;
  heights.Set(101, 0, 10.0f);
  // Rounded first, a column of -0.18 would become 0 and this building would be seen from direction
  // 100. The column must be tested before rounding, while the row of an eastward ray is tested
  // after it.
  heights.Set(0, 1, 10.0f);
  const MarchGrid grid = SmallGrid(heights, 1.0f);
  // From row 0 towards 315 the row of step 1 is -1: only the own cell is read.
  EXPECT_EQ(ComputeHorizonAngle(grid, 100, 0, 315), 0.0);
  EXPECT_GT(ComputeHorizonAngle(grid, 100, 0, 0), 0.0);
  // From column 0 towards 100 the column of step 1 is -0.18, before rounding.
  EXPECT_EQ(ComputeHorizonAngle(grid, 0, 0, 100), 0.0);
  EXPECT_GT(ComputeHorizonAngle(grid, 0, 0, 90), 0.0);
}

TEST(ComputeHorizonAngle, ObserverOffTheGridSeesWhatItsRaysCross) {
  HeightGrid heights;
  heights.Set(10, 100, 50.0f);
  const MarchGrid grid = SmallGrid(heights, 1.0f);
  // West of the grid, looking east: the cells outside the array contribute nothing.
  const double fromWest = ComputeHorizonAngle(grid, -40, 100, 0);
  // Column 10 is 50 steps from column -40, and the half cell added to each step makes it 50.5 m.
  EXPECT_NEAR(fromWest, std::atan(50.0 / 50.5) * kDegrees, 1e-12);
  // Far east, looking west: the march starts where the array begins and ends promptly.
  const double fromFarEast = ComputeHorizonAngle(grid, 2000000000, 100, 180);
  EXPECT_GT(fromFarEast, 0.0);
  // 50 m seen from about 2e9 m is 2.5e-8 radians, or roughly 1.4e-6 degrees.
  EXPECT_LT(fromFarEast, 1e-5);
  EXPECT_EQ(ComputeHorizonAngle(grid, 2000000000, 100, 0), 0.0);
  // Far south, looking north along a column with no building; then along the building's.
  EXPECT_EQ(ComputeHorizonAngle(grid, 100, -2000000000, 90), 0.0);
  EXPECT_GT(ComputeHorizonAngle(grid, 10, -2000000000, 90), 0.0);
}

// The march step by step from the observer's own cell, as written out in the rules, for
// checking that starting an off-grid ray where it enters the array changes nothing.
double MarchFromTheObserver(const MarchGrid& grid, int ix10, int jy10, int d) {
  // Each step moves one whole cell along the ray's main axis and t cells along the other, with t
  // between about -1 and 1. East covers 315 to 44, north 45 to 134, west 135 to 224 and south 225
  // to 314.
  const double tangent = std::tan(d * 0.017453292519943278);
  double largest = 0.0;
  for (long long n = 0;; ++n) {
    double t = 0.0;
    long long column = 0;
    long long row = 0;
    double exactColumn = 0.0;
    // On the main axis only the far edge ends the march, so an observer west of the grid steps on
    // through negative columns until the ray reaches the array. A row off the grid ends it at
    // once, even where the ray would cross the grid later.
    if (d >= 315 || d <= 44) {
      t = tangent;
      column = ix10 + n;
      row = jy10 + std::llrint(t * n);
      if (column > grid.NumX || row < 0 || row > grid.NumY) break;
    } else if (d >= 135 && d <= 224) {
      // The tangent repeats every 180 degrees, so its sign is turned for the westward half: at 170
      // it is -0.176, yet the ray climbs north, and t becomes +0.176.
      t = -tangent;
      column = ix10 - n;
      row = jy10 + std::llrint(t * n);
      if (column < 0 || row < 0 || row > grid.NumY) break;
    } else {
      const bool north = d <= 134;
      // Here t is columns per row. At 100 it is -0.176, drifting west on the way north; at 260 the
      // tangent is positive and the minus sign again gives a westward drift.
      t = north ? 1.0 / tangent : -1.0 / tangent;
      row = north ? jy10 + n : jy10 - n;
      exactColumn = ix10 + t * n;
      if ((north ? row > grid.NumY : row < 0) || exactColumn < 0.0 || exactColumn > grid.NumX) break;
      column = std::llrint(exactColumn);
    }
    // The half cell is added along the main axis only, which keeps the distance above zero at step
    // 0. The sideways part uses the unrounded offset: step 3 with t = 1 and 2 m cells gives 2 *
    // sqrt(12.25 + 9), about 9.22 m.
    const double distance = grid.DifIX * std::sqrt((n + 0.5) * (n + 0.5) + (t * n) * (t * n));
    const float h = grid.heights.Get(column, row) - grid.heightOffset;
    // Cells no higher than the offset are skipped, so the result never drops below 0.
    if (h > 0.0f) largest = std::max(largest, std::atan(h / distance));
  }
  return largest * kDegrees;
}

TEST(ComputeHorizonAngle, OffGridObserversSeeWhatTheFullMarchSees) {
  HeightGrid heights;
  // The fixed seed gives the same random sequence on each run, so a failure can be repeated.
  std::mt19937 random(20240621);
  std::uniform_int_distribution<int> column(0, 324);
  std::uniform_int_distribution<int> row(0, 270);
  for (int k = 0; k < 400; ++k) heights.Set(column(random), row(random), static_cast<float>(k % 40 + 1));
  const MarchGrid grid = SmallGrid(heights, 1.5f);
  // These ranges also cover the grid itself, so some of the observers stand on it.
  std::uniform_int_distribution<int> offColumn(-400, 800);
  std::uniform_int_distribution<int> offRow(-400, 700);
  for (int k = 0; k < 300; ++k) {
    const int ix = offColumn(random);
    const int jy = offRow(random);
    // Steps of 7 give 52 directions per observer and reach all four branches of the march.
    for (int d = 0; d < 360; d += 7) {
      // The comparison is exact, so both marches must do the same arithmetic in the same order;
      // even a harmless-looking reordering can change the last bit.
      EXPECT_EQ(ComputeHorizonAngle(grid, ix, jy, d), MarchFromTheObserver(grid, ix, jy, d))
          << ix << "," << jy << " towards " << d;
    }
  }
}

TEST(ComputePointHorizonProfile, ObserverCellIsRoundedDown) {
  const GridCell site = ObserverCell(0.0f, 0.0f, 1.1111f, 162, 135);
  EXPECT_EQ(site.column, 162);
  EXPECT_EQ(site.row, 135);
  // A fifth of a cell west of the origin is column 161.8. Cutting -0.2 towards zero before adding
  // 162 would wrongly keep the observer in column 162.
  const GridCell west = ObserverCell(-0.2f * 1.1111f, 0.0f, 1.1111f, 162, 135);
  EXPECT_EQ(west.column, 161);
  EXPECT_EQ(west.row, 135);

  HeightGrid heights;
  heights.Set(165, 135, 10.0f);
  const MarchGrid grid = SmallGrid(heights, 1.0f);
  HorizonProfile profile;
  // Entries past 359 get a known value first, because the last loop requires them to be 0 after
  // the call.
  for (int d = 360; d <= 400; ++d) profile.Set(d, 0.0f);
  ComputePointHorizonProfile(grid, 162, 135, 0.5f, 0.5f, profile);
  EXPECT_EQ(profile[0], static_cast<float>(ComputeHorizonAngle(grid, 162, 135, 0)));
  EXPECT_GT(profile[0], 0.0f);
  EXPECT_EQ(profile[180], 0.0f);
  for (int d = 360; d <= 400; ++d) EXPECT_EQ(profile[d], 0.0f);
}

// Gives the sun one fixed position for the whole day. Steps are five minutes apart and run from 0
// to 288 with both ends included, so step 240 is 20:00.
SunTable FlatSun(float elevation, float azimuth) {
  SunTable sun;
  for (int step = 0; step <= 288; ++step) {
    sun.gSunElevation.Set(step, elevation);
    sun.gSunAzimuth.Set(step, azimuth);
  }
  return sun;
}

// The result is 2 for sunlit and 1 for shaded. Azimuth 180 looks away from the building, which
// leaves the mask alone to decide the first two cases.
TEST(LoadSunLightData6, SunMustBeStrictlyAboveMaskAndHorizon) {
  HeightGrid heights;
  heights.Set(103, 100, 7.0f);  // 45 degrees to the east (azimuth 0)
  const MarchGrid grid = SmallGrid(heights, 2.0f);
  ComputeSettings settings;
  settings.gElevationMask = 10.0f;
  EXPECT_EQ(LoadSunLightData6(grid, FlatSun(10.0f, 180.0f), settings, 120, 100, 100), 1);  // at the mask
  EXPECT_EQ(LoadSunLightData6(grid, FlatSun(10.5f, 180.0f), settings, 120, 100, 100), 2);
  EXPECT_EQ(LoadSunLightData6(grid, FlatSun(44.0f, 0.0f), settings, 120, 100, 100), 1);
  EXPECT_EQ(LoadSunLightData6(grid, FlatSun(46.0f, 0.0f), settings, 120, 100, 100), 2);

  // Equal to the horizon is shaded.
  HeightGrid empty;
  // With the mask below 0, an elevation of 0 passes it, and only the comparison with the empty
  // grid's horizon of 0 is left to decide.
  settings.gElevationMask = -5.0f;
  EXPECT_EQ(LoadSunLightData6(SmallGrid(empty, 2.0f), FlatSun(0.0f, 0.0f), settings, 120, 100, 100), 1);
}

TEST(LoadSunLightData6, ComparesTheFloatElevationWidenedWithTheDoubleHorizon) {
  // Find a horizon whose nearest float lies above it: that float elevation is sunlit, though
  // a comparison in float would call it shaded.
  HeightGrid heights;
  ComputeSettings settings;
  settings.gElevationMask = 3.0f;
  bool found = false;
  for (int height = 5; height < 60 && !found; ++height) {
    heights.Set(103, 100, static_cast<float>(height));
    const MarchGrid grid = SmallGrid(heights, 2.0f);
    const double horizon = ComputeHorizonAngle(grid, 100, 100, 0);
    const float nearest = static_cast<float>(horizon);
    if (static_cast<double>(nearest) > horizon) {
      found = true;
      EXPECT_EQ(LoadSunLightData6(grid, FlatSun(nearest, 0.0f), settings, 100, 100, 100), 2);
      // The next float down is no longer above the horizon, so it must be shaded.
      EXPECT_EQ(LoadSunLightData6(grid, FlatSun(std::nextafter(nearest, 0.0f), 0.0f), settings, 100, 100, 100), 1);
    }
  }
  // Fails if no height gave a horizon that rounds up, so the test cannot pass without having
  // compared anything.
  EXPECT_TRUE(found);
}

TEST(DailySunlitTenths, RoundsUpToMatchTheBandCaptions) {
  struct Case {
    int sunlit, counted, tenths;
  };
  // The share is rounded up to a tenth and is at least 1: 12 of 120 is exactly 1, 13 of 120 is
  // 1.08 and becomes 2. No sunlit step, or no counted step at all, also gives 1.
  const std::vector<Case> cases = {{11, 120, 1}, {12, 120, 1}, {13, 120, 2},  {119, 120, 10},
                                   {120, 120, 10}, {0, 120, 1}, {0, 0, 1},    {1, 193, 1},
                                   {96, 120, 8},  {97, 120, 9}, {108, 120, 9}, {109, 120, 10}};
  for (const Case& c : cases) {
    EXPECT_EQ(DailySunlitTenths(c.sunlit, c.counted), c.tenths) << c.sunlit << " of " << c.counted;
  }
}

TEST(LoadSunLightData7, CountsStepsAboveTheMaskAndNarrowsTheWindow) {
  HeightGrid heights;
  heights.Set(103, 100, 7.0f);  // 45 degrees towards azimuth 0
  const MarchGrid grid = SmallGrid(heights, 2.0f);
  SunTable sun = FlatSun(-10.0f, 180.0f);
  for (int step = 60; step <= 200; ++step) sun.gSunElevation.Set(step, 20.0f);
  for (int step = 60; step <= 88; ++step) sun.gSunAzimuth.Set(step, 0.0f);  // 29 of 141 shaded

  ComputeSettings settings;
  settings.gElevationMask = 10.0f;
  settings.gStartTimeIndex = 0;
  settings.gEndTimeIndex = 288;
  int startT = -1;
  // Steps 60 to 200 make 141 counted steps. The 29 towards the building have the sun at 20 degrees
  // against a 45 degree horizon, which leaves 112 sunlit: 7.9 tenths, rounded up to 8.
  EXPECT_EQ(LoadSunLightData7(grid, sun, settings, startT, 100, 100), DailySunlitTenths(112, 141));
  // startT receives the start index as it was before the call narrowed it to 60, which is why the
  // second call reports 60.
  EXPECT_EQ(startT, 0);
  EXPECT_EQ(settings.gStartTimeIndex, 60);
  EXPECT_EQ(settings.gEndTimeIndex, 200);

  // Still above the mask at 20:00: the window ends there.
  for (int step = 200; step <= 288; ++step) sun.gSunElevation.Set(step, 20.0f);
  // The first call pulled the end in to 200. Without this reset the steps added after it would lie
  // outside the window.
  settings.gEndTimeIndex = 288;
  LoadSunLightData7(grid, sun, settings, startT, 100, 100);
  EXPECT_EQ(startT, 60);
  EXPECT_EQ(settings.gEndTimeIndex, 240);

  // No step counts: 1, and the window is left as it was.
  ComputeSettings night;
  night.gElevationMask = 10.0f;
  night.gStartTimeIndex = 0;
  night.gEndTimeIndex = 288;
  EXPECT_EQ(LoadSunLightData7(grid, FlatSun(-5.0f, 0.0f), night, startT, 100, 100), 1);
  EXPECT_EQ(night.gStartTimeIndex, 0);
  EXPECT_EQ(night.gEndTimeIndex, 288);

  // An empty grid is sunlit whenever a step counts.
  HeightGrid empty;
  EXPECT_EQ(LoadSunLightData7(SmallGrid(empty, 2.0f), sun, settings, startT, 5, 5), 10);
}

TEST(CopyHeightSubGrid, CopiesThePredictionAreaOfTheSmallPreset) {
  ComputationGrids grids;
  grids.gHeightGrid.Set(108, 90, 1.0f);
  grids.gHeightGrid.Set(216, 180, 2.0f);
  grids.gHeightGrid.Set(107, 90, 3.0f);
  grids.gHeightGrid.Set(217, 180, 4.0f);
  // The copied area starts at (108, 90) and includes both ends, so its last cell is (216, 180).
  // The cells holding 3 and 4 lie one column outside it on either side.
  CopyHeightSubGrid(grids, 108, 90, 108, 90);
  EXPECT_EQ(grids.gSunLightMesh.Get(0, 0), 1.0f);
  EXPECT_EQ(grids.gSunLightMesh.Get(108, 90), 2.0f);
  float total = 0.0f;
  // The loops run past column 108 and row 90, so a column copied too many would show up in the
  // total.
  for (int i = 0; i <= 120; ++i) {
    for (int j = 0; j <= 100; ++j) total += grids.gSunLightMesh.Get(i, j);
  }
  EXPECT_EQ(total, 3.0f);
}

}  // namespace
}  // namespace umbrane
