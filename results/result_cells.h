#pragma once
// How a stored area result maps to painted boxes: the colour rule of each result kind and
// the box of one prediction-area cell at the current zoom. The live painting during a run
// and every later redraw go through these same functions, so a redraw right after a run
// paints exactly the boxes the run painted.

#include <cstdint>
#include <optional>

namespace umbrane::results {

inline constexpr int kBandCount = 11;  // bands 0..10 of the daily-mean legend

// One-time result: 1 shade, 2 sunlit, in the colours the computation paints (0x00BBGGRR);
// anything else (0 = building) stays unpainted.
std::optional<std::uint32_t> OneTimeCellColour(float value);

// Daily-mean result: a value v above 0 (tenths of the day sunlit) is drawn in band
// max(0, 10 - v); 0 (a building) gives no band.
std::optional<int> MeanCellBand(float value);

// Where the prediction area lies on the height grid, as the last computation left it.
struct CellPlacement {
  int areaStartX = 0;
  int areaStartY = 0;
  int centerIX = 0;
  int centerIY = 0;
  float meshSize = 0;  // metres per cell
};

// A filled box in plan-view pixels, two opposite corners.
struct CellBox {
  float x1 = 0;
  float y1 = 0;
  float x2 = 0;
  float y2 = 0;
};

// Box of cell (i, j) of the prediction area: one cell wide, centred on the cell centre,
// scaled by the plan view's current pixels per metre.
CellBox ResultCellBox(int i, int j, const CellPlacement& placement, float pixelsPerMetre);

}  // namespace umbrane::results
