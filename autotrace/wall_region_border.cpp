// The wall region around the seed, row by row upward and then downward: each row's right
// and left border point, the next row's runs starting from the middle of this one.

#include "autotrace/one_click_extraction.h"
#include "core/numeric_rules.h"

namespace umbrane {
namespace {

constexpr int kWallRange = 20;  // in range: within this of the wall grey, both ends included

}  // namespace

int OneClickExtractor::TraceWallRegionEdges(int seedU, int seedV) {
  ExtractionState& s = state_;
  s.wallBorder.clear();
  const int wall = s.mWallGray;
  const auto inRange = [&](int u, int v) {
    const int grey = GetPixelGrayLevel(u, v);
    return grey >= wall - kWallRange && grey <= wall + kWallRange;
  };
  int right = kWindowLastU;  // the last right border found, carried from phase to phase
  const auto phase = [&](int firstV, int step) {
    int centre = seedU;
    for (int v = firstV; v >= 0 && v <= kWindowLastReadV; v += step) {
      if (!inRange(centre, v)) return;
      for (int u = centre + 1; u <= kWindowLastU; ++u) {
        if (!inRange(u, v)) {
          s.wallBorder.push_back(WindowPoint{u - 1, v});
          right = u - 1;
          break;
        }
      }
      for (int u = centre; u >= 0; --u) {
        if (!inRange(u, v)) {
          s.wallBorder.push_back(WindowPoint{u + 1, v});
          centre = RoundHalfEvenToInt(((u + 1) + right) / 2.0);
          break;
        }
      }
    }
  };
  phase(seedV + 1, +1);
  phase(seedV, -1);

  s.classes.ClearClasses();
  for (const WindowPoint p : s.wallBorder) s.classes.SetClass(p.u, p.v, kTraced);
  return static_cast<int>(s.wallBorder.size());
}

}  // namespace umbrane
