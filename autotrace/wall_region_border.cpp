// The wall region around the seed, row by row upward and then downward: each row's right
// and left border point.

#include "autotrace/line_walk.h"
#include "autotrace/one_click_extraction.h"

namespace umbrane {
namespace {

constexpr int kWallRange = 20;  // in range: within this of the wall grey, both ends included

}  // namespace

int OneClickExtractor::TraceWallRegionEdges(int seedU, int seedV) {
  ExtractionState& s = state_;
  s.wallBorder.clear();
  const int wall = s.mWallGray;
  // Rows are the lines; each run's last in-range pixel is a border point, the right one
  // first. The right border found last is carried from the upward into the downward phase.
  const auto rowInRange = [&](int v, int u) { return IsGreyWithin(GetPixelGrayLevel(u, v), wall, kWallRange); };
  const auto noInsideWork = [](int, int, bool) {};
  const auto storeBorder = [&](int v, int u, bool) { s.wallBorder.push_back(WindowPoint{u, v}); };
  int right = kWindowLastU;
  WalkLines(seedV + 1, +1, kWindowLastReadV, kWindowLastU, seedU, right, rowInRange, noInsideWork, storeBorder);
  WalkLines(seedV, -1, kWindowLastReadV, kWindowLastU, seedU, right, rowInRange, noInsideWork, storeBorder);

  s.classes.ClearClasses();
  for (const WindowPoint p : s.wallBorder) s.classes.SetClass(p.u, p.v, kTraced);
  return static_cast<int>(s.wallBorder.size());
}

}  // namespace umbrane
