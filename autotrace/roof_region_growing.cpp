// The roof region: walks column by column and row by row from the click through pixels
// close to the roof grey, each line's runs starting from the middle of the previous line's
// run, so the walk follows a slanted roof. Marks are held inside a margin of the window.

#include <algorithm>

#include "autotrace/one_click_extraction.h"
#include "core/numeric_rules.h"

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
  const auto inRange = [&](int u, int v) {
    const int grey = GetPixelGrayLevel(u, v);
    return grey >= roof - kRegionRange && grey <= roof + kRegionRange;
  };
  const auto mark = [&](int u, int v) {
    const WindowPoint cell{std::clamp(u, kMarkLowU, kMarkHighU), std::clamp(v, kMarkLowV, kMarkHighV)};
    s.classes.SetClass(cell.u, cell.v, kRoofRegion);
    return cell;
  };
  s.mRegionMinU = 1000;
  s.mRegionMaxU = -1;
  s.mRegionMinV = 1000;
  s.mRegionMaxV = -1;

  // Column walks: an upward and a downward run per column; they set the row extent.
  int top = vc;
  const auto columnWalk = [&](int firstU, int step) {
    int centre = vc;
    for (int u = firstU; u >= 0 && u <= kWindowLastU; u += step) {
      if (!inRange(u, centre)) return;
      for (int v = centre + 1; v <= kWindowLastReadV; ++v) {
        if (!inRange(u, v)) {
          top = v - 1;
          break;
        }
        s.mRegionMaxV = static_cast<std::int16_t>(std::max<int>(s.mRegionMaxV, mark(u, v).v));
      }
      for (int v = centre; v >= 0; --v) {
        if (!inRange(u, v)) {
          centre = RoundHalfEvenToInt(((v + 1) + top) / 2.0);
          break;
        }
        s.mRegionMinV = static_cast<std::int16_t>(std::min<int>(s.mRegionMinV, mark(u, v).v));
      }
    }
  };
  columnWalk(uc + 1, +1);
  columnWalk(uc, -1);

  // Row walks: a rightward and a leftward run per row; they set the column extent.
  int right = uc;
  const auto rowWalk = [&](int firstV, int step) {
    int centre = uc;
    for (int v = firstV; v >= 0 && v <= kWindowLastReadV; v += step) {
      if (!inRange(centre, v)) return;
      for (int u = centre + 1; u <= kWindowLastU; ++u) {
        if (!inRange(u, v)) {
          right = u - 1;
          break;
        }
        s.mRegionMaxU = std::max(s.mRegionMaxU, mark(u, v).u);
      }
      for (int u = centre; u >= 0; --u) {
        if (!inRange(u, v)) {
          centre = RoundHalfEvenToInt(((u + 1) + right) / 2.0);
          break;
        }
        s.mRegionMinU = std::min(s.mRegionMinU, mark(u, v).u);
      }
    }
  };
  rowWalk(vc + 1, +1);
  rowWalk(vc, -1);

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
