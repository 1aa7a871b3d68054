#include "results/result_cells.h"

#include <algorithm>
#include <cmath>

namespace umbrane::results {

std::optional<std::uint32_t> OneTimeCellColour(float value) {
  if (value == 1.0f) return kShadeCellColour;
  if (value == 2.0f) return kSunlitCellColour;
  return std::nullopt;
}

std::optional<int> MeanCellBand(float value) {
  if (!(value > 0.0f)) return std::nullopt;
  // Cell values are whole tenths; a stray fraction is taken to the nearest band.
  const float band = std::max(0.0f, 10.0f - value);
  return static_cast<int>(std::nearbyint(band));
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
