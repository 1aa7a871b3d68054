// The grown region's boundary: four scans (up and down the columns, right and left along
// the rows) each mark the cell one step inside where they enter the region, and the marks
// are listed column by column.

#include <algorithm>

#include "autotrace/one_click_extraction.h"

namespace umbrane {

int OneClickExtractor::ExtractRegionBoundary() {
  ExtractionState& s = state_;
  PixelClassMap& map = s.classes;
  // The box starts at the region's smallest marks and ends two cells past its largest.
  const int uL = std::max(0, s.mRegionMinU);
  const int uR = std::min(kWindowLastU, s.mRegionMaxU + 2);
  const int vB = std::max(0, static_cast<int>(s.mRegionMinV));
  const int vT = std::min(kWindowLastReadV, s.mRegionMaxV + 2);

  // One scan line: at the first inside cell of each run, mark the cell one step further
  // along, or the line's first cell itself when the run starts there.
  const auto scanLine = [&](int first, int last, int step, auto cellAt) {
    bool outside = true;
    for (int e = first; step > 0 ? e <= last : e >= last; e += step) {
      const WindowPoint cell = cellAt(e);
      if (map.Grown(cell.u, cell.v) != 1) {
        outside = true;
        continue;
      }
      if (!outside) continue;
      const WindowPoint marked = cellAt(e == first ? first : e + step);
      map.SetClass(marked.u, marked.v, kBoundary);
      outside = false;
    }
  };
  if (uL <= uR && vB <= vT) {
    for (int u = uL; u <= uR; ++u) scanLine(vB, vT, +1, [u](int v) { return WindowPoint{u, v}; });
    for (int u = uL; u <= uR; ++u) scanLine(vT, vB, -1, [u](int v) { return WindowPoint{u, v}; });
    for (int v = vB; v <= vT; ++v) scanLine(uL, uR, +1, [v](int u) { return WindowPoint{u, v}; });
    for (int v = vB; v <= vT; ++v) scanLine(uR, uL, -1, [v](int u) { return WindowPoint{u, v}; });
  }

  // The list has no fixed room: a ragged roof may have thousands of boundary cells, and the
  // trace must start at the one with the smallest u, then v, which this order puts first.
  s.boundary.clear();
  for (int u = uL; u <= uR; ++u) {
    for (int v = vB; v <= vT; ++v) {
      if (map.Class(u, v) == kBoundary) s.boundary.push_back(WindowPoint{u, v});
    }
  }
  return static_cast<int>(s.boundary.size()) + 1;
}

}  // namespace umbrane
