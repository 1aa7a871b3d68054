// The roof region: walks column by column and row by row from the click through pixels
// close to the roof grey, each line's runs starting from the middle of the previous line's
// run, so the walk follows a slanted roof. Marks are held inside a margin of the window.

#include <algorithm>

#include "autotrace/line_walk.h"
#include "autotrace/one_click_extraction.h"

namespace umbrane {
namespace {

constexpr int kRegionRange = 25;  // in range: within this of the roof grey, both ends included
// Marks are held inside these limits; pixels beyond them land on the limiting line.
constexpr int kMarkLowU = 2;
constexpr int kMarkHighU = 495;
constexpr int kMarkLowV = 2;
constexpr int kMarkHighV = 385;

}  // namespace

void OneClickExtractor::GrowRoofRegion(double /*cx*/, double cy) {
  const WindowPoint click = ClickCell(cy);
  const int uc = click.u;
  const int vc = click.v;
  ExtractionState& s = state_;
  s.classes.ClearBoth();
  const int roof = s.mRoofGray;
  const auto inRange = [&](int u, int v) { return IsGreyWithin(GetPixelGrayLevel(u, v), roof, kRegionRange); };
  const auto mark = [&](int u, int v) {
    const WindowPoint cell{std::clamp(u, kMarkLowU, kMarkHighU), std::clamp(v, kMarkLowV, kMarkHighV)};
    s.classes.SetClass(cell.u, cell.v, kRoofRegion);
    return cell;
  };
  s.mRegionMinU = 1000;
  s.mRegionMaxU = -1;
  s.mRegionMinV = 1000;
  s.mRegionMaxV = -1;

  const auto noEdgeWork = [](int, int, bool) {};
  // Column walks (line u, across v) mark and set the row extent.
  const auto columnMark = [&](int u, int v, bool high) {
    const int row = mark(u, v).v;
    if (high) s.mRegionMaxV = static_cast<std::int16_t>(std::max<int>(s.mRegionMaxV, row));
    else s.mRegionMinV = static_cast<std::int16_t>(std::min<int>(s.mRegionMinV, row));
  };
  int top = vc;
  WalkLines(uc + 1, +1, kWindowLastU, kWindowLastReadV, vc, top, inRange, columnMark, noEdgeWork);
  WalkLines(uc, -1, kWindowLastU, kWindowLastReadV, vc, top, inRange, columnMark, noEdgeWork);

  // Row walks (line v, across u) mark and set the column extent.
  const auto rowInRange = [&](int v, int u) { return inRange(u, v); };
  const auto rowMark = [&](int v, int u, bool high) {
    const int column = mark(u, v).u;
    if (high) s.mRegionMaxU = std::max(s.mRegionMaxU, column);
    else s.mRegionMinU = std::min(s.mRegionMinU, column);
  };
  int right = uc;
  WalkLines(vc + 1, +1, kWindowLastReadV, kWindowLastU, uc, right, rowInRange, rowMark, noEdgeWork);
  WalkLines(vc, -1, kWindowLastReadV, kWindowLastU, uc, right, rowInRange, rowMark, noEdgeWork);

  // Widening by one cell, only for marks inside the extent rectangle.
  for (int u = s.mRegionMinU; u <= s.mRegionMaxU; ++u) {
    for (int v = s.mRegionMinV; v <= s.mRegionMaxV; ++v) {
      if (s.classes.Class(u, v) != kRoofRegion) continue;
      for (int du = -1; du <= 1; ++du) {
        for (int dv = -1; dv <= 1; ++dv) s.classes.SetGrown(u + du, v + dv);
      }
    }
  }
}

}  // namespace umbrane
