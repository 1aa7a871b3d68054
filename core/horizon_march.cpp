#include "core/horizon_march.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "core/numeric_rules.h"

namespace umbrane {
namespace {

// The ray march keeps its own conversion factors, built from 3.14159265358979 for pi; they
// differ in the last digits from the sun table's and must not be mixed with them.
constexpr double kMarchDegreesToRadians = 0.017453292519943278;
constexpr double kMarchRadiansToDegrees = 57.29577951308238;

constexpr int kLastDirection = 359;

// The four sectors of the march: the ray advances one column east or west, or one row
// north or south, per step; the other index follows the slope.
enum class Sector { East, North, West, South };

Sector SectorOf(int direction) {
  if (direction >= 315 || direction <= 44) return Sector::East;
  if (direction <= 134) return Sector::North;
  if (direction <= 224) return Sector::West;
  return Sector::South;
}

// Slope of the minor index per step. The tangent is taken at run time so that the value is
// the platform library's, not a compile-time folding of it.
double SlopeOf(Sector sector, int direction) {
  const double tangent = std::tan(direction * kMarchDegreesToRadians);
  switch (sector) {
    case Sector::East: return tangent;
    case Sector::North: return 1.0 / tangent;
    case Sector::West: return -tangent;
    case Sector::South: return -1.0 / tangent;
  }
  return 0.0;
}

// An observer far off the grid would walk a ray over millions of cells that lie outside the
// array and contribute nothing. The ray starts instead at the first step whose major index
// lies inside the array. The minor index changes monotonically along a ray, so when it is in
// range at step 0 (the caller checks) and at that step, it was in range at every skipped
// step; when it is out of range at that step, the ray ends there, having read nothing either way.
long long FirstStepInsideArray(bool stepsColumns, long long majorStart, long long majorStep) {
  const long long lastInArray = stepsColumns ? HeightGrid::kLastColumn : HeightGrid::kLastRow;
  if (majorStep > 0 && majorStart < 0) return -majorStart;
  if (majorStep < 0 && majorStart > lastInArray) return majorStart - lastInArray;
  return 0;
}

int SaturatingAdd(int a, int b) {
  return static_cast<int>(std::clamp<long long>(static_cast<long long>(a) + b, std::numeric_limits<int>::min(),
                                                std::numeric_limits<int>::max()));
}

}  // namespace

int SunDirectionIndex(float azimuth) {
  float direction = -azimuth;
  if (direction < 0.0f) direction = direction + 360.0f;
  const int whole = FloorToInt(direction);
  return whole == 360 ? 0 : whole;
}

double ComputeHorizonAngle(const MarchGrid& grid, int ix10, int jy10, int Direction) {
  if (Direction < 0 || Direction > kLastDirection) return 0.0;
  const Sector sector = SectorOf(Direction);
  const double t = SlopeOf(sector, Direction);
  const double cellSize = grid.DifIX;
  const bool stepsColumns = sector == Sector::East || sector == Sector::West;
  const long long majorStep = (sector == Sector::East || sector == Sector::North) ? 1 : -1;
  const long long majorStart = stepsColumns ? ix10 : jy10;
  // At step 0 the minor index is the observer's own: out of range, the ray ends at once.
  const long long minorStart = stepsColumns ? jy10 : ix10;
  if (minorStart < 0 || minorStart > (stepsColumns ? grid.NumY : grid.NumX)) return 0.0;

  double largestAngle = 0.0;
  for (long long n = FirstStepInsideArray(stepsColumns, majorStart, majorStep);; ++n) {
    const double along = n + 0.5;
    const double across = t * n;
    const double distance = cellSize * std::sqrt(along * along + across * across);

    long long column = 0;
    long long row = 0;
    if (stepsColumns) {
      column = ix10 + majorStep * n;
      if (majorStep > 0 ? column > grid.NumX : column < 0) break;
      row = jy10 + static_cast<long long>(RoundHalfEvenToInt(across));
      if (row < 0 || row > grid.NumY) break;
    } else {
      row = jy10 + majorStep * n;
      if (majorStep > 0 ? row > grid.NumY : row < 0) break;
      // The range test uses the column before rounding.
      const double exactColumn = ix10 + across;
      if (exactColumn < 0.0 || exactColumn > grid.NumX) break;
      column = RoundHalfEvenToInt(exactColumn);
    }

    // A cell outside the array (an observer off the grid) contributes nothing.
    const float height = grid.heights.Get(column, row) - grid.heightOffset;
    if (height > 0.0f) {
      const double angle = std::atan(height / distance);
      if (angle > largestAngle) largestAngle = angle;
    }
  }
  return largestAngle * kMarchRadiansToDegrees;
}

GridCell ObserverCell(float PointX, float PointY, float DifIX, int centerIX, int centerIY) {
  const float columnQuotient = PointX / DifIX;
  const float rowQuotient = PointY / DifIX;
  return GridCell{SaturatingAdd(FloorToInt(columnQuotient), centerIX), SaturatingAdd(FloorToInt(rowQuotient), centerIY)};
}

void ComputePointHorizonProfile(const MarchGrid& grid, int centerIX, int centerIY, float PointX, float PointY,
                                HorizonProfile& profile) {
  const GridCell observer = ObserverCell(PointX, PointY, grid.DifIX, centerIX, centerIY);
  for (int direction = 0; direction <= kLastDirection; ++direction) {
    const float angle = static_cast<float>(ComputeHorizonAngle(grid, observer.column, observer.row, direction));
    profile.Set(direction, angle);
  }
}

int LoadSunLightData6(const MarchGrid& grid, const SunTable& sun, const ComputeSettings& settings, int StartT,
                      int ix10, int jy10) {
  const float elevation = sun.gSunElevation[StartT];
  if (!(elevation > settings.gElevationMask)) return 1;
  const int direction = SunDirectionIndex(sun.gSunAzimuth[StartT]);
  const double horizon = ComputeHorizonAngle(grid, ix10, jy10, direction);
  // The float elevation is compared widened; rounding the horizon to float first would
  // change borderline cells.
  return static_cast<double>(elevation) > horizon ? 2 : 1;
}

int DailySunlitTenths(int sunlitSteps, int countedSteps) {
  if (sunlitSteps <= 0 || countedSteps <= 0) return 1;
  return (10 * sunlitSteps + countedSteps - 1) / countedSteps;
}

int LoadSunLightData7(const MarchGrid& grid, const SunTable& sun, ComputeSettings& settings, int& StartT, int ix10,
                      int jy10) {
  StartT = settings.gStartTimeIndex;
  enum class WindowState { Before, Inside, After };
  WindowState state = WindowState::Before;
  int counted = 0;
  int sunlit = 0;
  for (int step = kDailyFirstStep; step <= kDailyLastStep; ++step) {
    const float elevation = sun.gSunElevation[step];
    if (elevation > settings.gElevationMask) {
      const int direction = SunDirectionIndex(sun.gSunAzimuth[step]);
      const double horizon = ComputeHorizonAngle(grid, ix10, jy10, direction);
      ++counted;
      if (static_cast<double>(elevation) > horizon) ++sunlit;
      if (state == WindowState::Before) {
        settings.gStartTimeIndex = static_cast<std::int16_t>(step);
        state = WindowState::Inside;
      }
    } else if (state == WindowState::Inside) {
      settings.gEndTimeIndex = static_cast<std::int16_t>(step - 1);
      state = WindowState::After;
    }
  }
  if (state == WindowState::Inside) settings.gEndTimeIndex = kDailyLastStep;
  return DailySunlitTenths(sunlit, counted);
}

void CopyHeightSubGrid(ComputationGrids& grids, int AreaStartX, int AreaStartY, int AreaNX, int AreaNY) {
  constexpr int kLastGridColumn = 324;
  constexpr int kLastGridRow = 270;
  for (int i = 0; i <= AreaNX; ++i) {
    for (int j = 0; j <= AreaNY; ++j) {
      const long long column = static_cast<long long>(AreaStartX) + i;
      const long long row = static_cast<long long>(AreaStartY) + j;
      if (column < 0 || column > kLastGridColumn || row < 0 || row > kLastGridRow) continue;
      grids.gSunLightMesh.Set(i, j, grids.gHeightGrid.Get(column, row));
    }
  }
}

}  // namespace umbrane
