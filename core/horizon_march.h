#pragma once
// How high the surrounding buildings rise above the horizon, seen from one cell of the
// height grid, and the sunlit tests built on it: one time step, and the daily fraction.

#include "core/computation_grid_types.h"
#include "core/site_model.h"

namespace umbrane {

// The height grid as a ray sees it: which cells it may use, how wide they are and what
// is subtracted from every cell height.
struct MarchGrid {
  const HeightGrid& heights;
  float heightOffset = 0.0f;  // metres
  int NumX = 0;               // last usable column
  int NumY = 0;               // last usable row
  float DifIX = 1.0f;         // cell size, metres
};

// Whole-degree direction counted counter-clockwise from east (0 east, 90 north) of a sun
// azimuth measured from east toward south. The negation and the wrap stay 32-bit floats.
// An azimuth so close to 0 that the wrap rounds to 360 gives 0.
int SunDirectionIndex(float azimuth);

// Horizon elevation in degrees (0 or more) from cell (ix10, jy10) in the given direction;
// 0 for a direction outside 0..359.
double ComputeHorizonAngle(const MarchGrid& grid, int ix10, int jy10, int Direction);

// Grid cell of a plan point: rounded down, the quotient taken in 32-bit floats.
struct GridCell {
  int column = 0;
  int row = 0;
};
GridCell ObserverCell(float PointX, float PointY, float DifIX, int centerIX, int centerIY);

// Rewrites profile entries 0..359 with the horizon seen from the plan point.
void ComputePointHorizonProfile(const MarchGrid& grid, int centerIX, int centerIY, float PointX, float PointY,
                                HorizonProfile& profile);

// 2 when cell (ix10, jy10) sees the sun at step StartT, else 1. No ray is marched when the
// sun is not strictly above the elevation mask.
int LoadSunLightData6(const MarchGrid& grid, const SunTable& sun, const ComputeSettings& settings, int StartT,
                      int ix10, int jy10);

// Daily sunlit fraction of cell (ix10, jy10) in tenths (1..10) over steps 48..240 with the
// sun strictly above the mask. StartT receives gStartTimeIndex on entry. gStartTimeIndex and
// gEndTimeIndex are narrowed to the first and last step above the mask; when the sun is still
// above it at step 240, the window ends there.
int LoadSunLightData7(const MarchGrid& grid, const SunTable& sun, ComputeSettings& settings, int& StartT, int ix10,
                      int jy10);

// Tenths of sunlit time, rounded up so that a value matches its band's caption (a cell
// sunlit 95 % of the time belongs to "100%≧R ＞90%"). 1 when nothing was sunlit or no step
// counted: 0 stays reserved for building cells.
int DailySunlitTenths(int sunlitSteps, int countedSteps);

// First and last step the daily fraction looks at (04:00 and 20:00).
inline constexpr int kDailyFirstStep = 48;
inline constexpr int kDailyLastStep = 240;

// Copies the heights of the prediction area's cells into the result mesh, so that non-zero
// marks a building cell. Never reads past grid column 324 or row 270.
void CopyHeightSubGrid(ComputationGrids& grids, int AreaStartX, int AreaStartY, int AreaNX, int AreaNY);

}  // namespace umbrane
