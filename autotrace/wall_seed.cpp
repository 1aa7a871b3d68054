// The wall seed: a run of 11 equal greys a little below the roof's lowest corner, first in
// the window 30..60 levels darker than the roof (a sunlit wall), else 60..120 darker.

#include <algorithm>

#include "autotrace/one_click_extraction.h"

namespace umbrane {
namespace {

constexpr int kBoxHalfWidth = 20;
constexpr int kBoxDepth = 20;
constexpr int kBoxLowU = 2;
constexpr int kBoxHighU = 498;
constexpr int kBoxLowV = 2;
constexpr int kBoxHighV = 388;
constexpr int kRunNeeded = 9;  // the run succeeds when its count of repeats passes this

struct GreyWindow {
  int below;  // both ends excluded
  int above;
};

}  // namespace

int OneClickExtractor::FindWallSeedBelowRoof(int& seedU, int& seedV) {
  const ExtractionState& s = state_;
  lastSeedFound_ = false;
  const RoofCorner* lowest = nullptr;
  int lowestV = 9999;
  for (const RoofCorner& corner : s.corners) {
    if (!corner.shortEdge && corner.p.v < lowestV) {
      lowestV = corner.p.v;
      lowest = &corner;
    }
  }
  if (lowest == nullptr) {
    seedU = 0;
    seedV = 0;
    return 0;
  }
  const int uc = lowest->p.u;
  const int vc = lowest->p.v;
  const int firstU = std::max(kBoxLowU, uc - kBoxHalfWidth);
  const int lastU = std::min(kBoxHighU, uc + kBoxHalfWidth);
  const int firstV = std::min(kBoxHighV, vc - 1);
  const int lastV = std::max(kBoxLowV, vc - kBoxDepth);

  const GreyWindow passes[] = {{s.mRoofGray - 60, s.mRoofGray - 30}, {s.mRoofGray - 120, s.mRoofGray - 60}};
  for (const GreyWindow window : passes) {
    for (int v = firstV; v >= lastV; --v) {
      int count = 0;
      int reference = 0;  // survives greys outside the window, so a broken run resumes
      for (int u = firstU; u <= lastU; ++u) {
        const int g = GetPixelGrayLevel(u, v);
        if (g <= window.below || g >= window.above) {
          count = 0;
        } else if (g == reference) {
          if (++count > kRunNeeded) {
            seedU = u;
            seedV = v;
            lastSeedFound_ = true;
            return g;
          }
        } else {
          count = 0;
          reference = g;
        }
      }
    }
  }
  return 0;
}

}  // namespace umbrane
