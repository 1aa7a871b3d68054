#include "results/result_cells.h"

#include "core/computation_drivers.h"
#include "core/numeric_rules.h"

namespace umbrane::results {

std::optional<std::uint32_t> OneTimeCellColour(float value) {
  if (value == 1.0f) return kShadedCellColour;
  if (value == 2.0f) return kSunlitCellColour;
  return std::nullopt;
}

std::optional<int> MeanCellBand(float value) {
  if (!(value > 0.0f)) return std::nullopt;
  // Cell values are whole tenths; a stray fraction is taken to the nearest one.
  return BandOfMeanValue(RoundHalfEvenToInt(value));
}

CellBox ResultCellBox(int i, int j, const CellPlacement& placement, float pixelsPerMetre) {
  // Single precision throughout, as the cell size itself is.
  const float size = placement.meshSize;
  const float centreX = static_cast<float>(placement.areaStartX + i - placement.centerIX) * size;
  const float centreY = static_cast<float>(placement.areaStartY + j - placement.centerIY) * size;
  const float half = size / 2.0f;
  return {pixelsPerMetre * (centreX - half), pixelsPerMetre * (centreY - half),
          pixelsPerMetre * (centreX + half), pixelsPerMetre * (centreY + half)};
}

}  // namespace umbrane::results
