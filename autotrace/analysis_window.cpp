/*
 * Places the analysis window around a click, turns its cells back into photo coordinates, and
 * resets or searches the grids and grey counts. AroundClick fixes both offsets, and the later
 * conversions rely on them.
 */
#include "autotrace/analysis_window.h"

#include <algorithm>

#include "core/numeric_rules.h"

namespace umbrane {

AnalysisWindow AnalysisWindow::AroundClick(double cx, double cy) {
  AnalysisWindow window;
  window.mSampleOffsetX = kClickU - cx;
  window.mSampleOffsetY = RoundHalfEvenToInt16(kClickV - cy);
  return window;
}

PhotoPoint AnalysisWindow::ToPhoto(WindowPoint cell) const {
  return PhotoPoint{static_cast<float>(PhotoX(cell.u)), static_cast<float>(PhotoY(cell.v))};
}

// With cy = 10.5 the offset 184.5 rounds to 184, so the row is 194.5 rounded to 194, not 195.
WindowPoint AnalysisWindow::ClickCell(double cy) const {
  // Column 250 by construction; computing cx + offset would only add floating noise.
  return WindowPoint{kClickU, RoundHalfEvenToInt(V(cy))};
}

PixelClassMap::PixelClassMap()
    : gPixelClassMap(static_cast<std::size_t>(kWindowColumns) * kWindowRows, 0),
      gGrownRegionMap(static_cast<std::size_t>(kWindowColumns) * kWindowRows, 0) {}

// The grown region stays as it is.
void PixelClassMap::ClearClasses() { std::fill(gPixelClassMap.begin(), gPixelClassMap.end(), 0); }

void PixelClassMap::ClearBoth() {
  ClearClasses();
  std::fill(gGrownRegionMap.begin(), gGrownRegionMap.end(), 0);
}

void GrayHistogram::ClearGreyLevels() { std::fill(bins_.begin(), bins_.begin() + 256, 0); }

// Counts of 4, 7 and 7 at levels 10 to 12 give 11.
int GrayHistogram::FirstStrictMaximum(int lo, int hi, int none) const {
  int best = 0;
  int result = none;
  for (int level = lo; level <= hi; ++level) {
    if (Count(level) > best) {
      best = Count(level);
      result = level;
    }
  }
  return result;
}

}  // namespace umbrane
