// The roof's grey level: a histogram of the pixels along four arms from the click and of
// short scans across each arm, read in a narrow window around the clicked grey.

#include <algorithm>

#include "autotrace/one_click_extraction.h"

namespace umbrane {
namespace {

constexpr int kNearRange = 10;      // a sample within this of the clicked grey is "near"
constexpr int kScanNotNearLimit = 21;  // a scan gives up at this many samples not near
constexpr int kResultRange = 15;    // the roof grey lies within this of the clicked grey

// One scan across an arm: counts its samples until it has passed the roof's edge, that is
// until a near sample follows a not-near one, or too many were not near.
class CrossScan {
 public:
  CrossScan(const OneClickExtractor& extractor, GrayHistogram& histogram, int clickedGrey, bool countNotNearTwice)
      : extractor_(extractor), histogram_(histogram), clickedGrey_(clickedGrey), twice_(countNotNearTwice) {}

  // Returns false when the scan ends at this sample.
  bool Take(int u, int v) {
    const int s = extractor_.GetPixelGrayLevel(u, v);
    histogram_.Add(s);
    if (IsGreyWithin(s, clickedGrey_, kNearRange)) return notNear_ == 0;
    if (twice_) histogram_.Add(s);
    return ++notNear_ < kScanNotNearLimit;
  }

 private:
  const OneClickExtractor& extractor_;
  GrayHistogram& histogram_;
  int clickedGrey_;
  bool twice_;
  int notNear_ = 0;
};

}  // namespace

void OneClickExtractor::EstimateRoofGrayLevel(double /*cx*/, double cy) {
  const WindowPoint click = ClickCell(cy);
  const int uc = click.u;
  const int vc = click.v;
  GrayHistogram& histogram = state_.mGrayHistogram;
  histogram.ClearGreyLevels();
  const int g0 = GetPixelGrayLevel(uc, vc);
  const auto isNear = [g0](int s) { return IsGreyWithin(s, g0, kNearRange); };

  // Across a column: upward (not-near samples once), then downward (twice).
  const auto scanColumn = [&](int u) {
    CrossScan up(*this, histogram, g0, false);
    for (int v = vc + 1; v <= kWindowLastReadV && up.Take(u, v); ++v) {}
    CrossScan down(*this, histogram, g0, true);
    for (int v = vc; v >= 0 && down.Take(u, v); --v) {}
  };
  // Across a row: rightward, then leftward (both twice).
  const auto scanRow = [&](int v) {
    CrossScan right(*this, histogram, g0, true);
    for (int u = uc + 1; u <= kWindowLastU && right.Take(u, v); ++u) {}
    CrossScan left(*this, histogram, g0, true);
    for (int u = uc; u >= 0 && left.Take(u, v); --u) {}
  };

  // An arm ends at its first tested pixel that is not near, with no scans there.
  for (int u = uc + 1; u <= kWindowLastU && isNear(GetPixelGrayLevel(u, vc)); ++u) scanColumn(u);
  for (int u = uc; u >= 0 && isNear(GetPixelGrayLevel(u, vc)); --u) scanColumn(u);
  for (int v = vc + 1; v <= kWindowLastReadV && isNear(GetPixelGrayLevel(uc, v)); ++v) scanRow(v);
  for (int v = vc; v >= 0 && isNear(GetPixelGrayLevel(uc, v)); --v) scanRow(v);

  state_.mRoofGray = static_cast<std::int16_t>(
      histogram.FirstStrictMaximum(std::max(0, g0 - kResultRange), g0 + kResultRange, state_.mRoofGray));
}

}  // namespace umbrane
