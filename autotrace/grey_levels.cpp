// The two reads of the picture that decide whether a click starts the chain.

#include "autotrace/one_click_extraction.h"

namespace umbrane {
namespace {

// The peak search samples a fixed grid around the picture's centre, whatever was clicked:
// 500 columns on 35 rows, ten pixels apart.
constexpr int kPeakFirstX = -249;
constexpr int kPeakLastX = 250;
constexpr int kPeakFirstY = -185;
constexpr int kPeakLastY = 155;
constexpr int kPeakRowStep = 10;
// Roofs in the photographs this program works with are light; only these levels can be one.
constexpr int kPeakLowestLevel = 190;
constexpr int kPeakHighestLevel = 230;

}  // namespace

void OneClickExtractor::SetClickPoint(double cx, double cy) { state_.window = AnalysisWindow::AroundClick(cx, cy); }

int OneClickExtractor::GetPixelGrayLevel(double u, double v) const {
  if (picture_ == nullptr) return 0;
  const std::optional<std::uint8_t> grey = picture_->At(state_.window.PhotoX(u), state_.window.PhotoY(v));
  return grey ? *grey : 0;
}

int OneClickExtractor::GetPeakGrayLevel() {
  state_.mGrayHistogram.ClearGreyLevels();
  int lastInside = 0;  // a sample outside the picture counts the last one inside again
  for (int y = kPeakFirstY; y <= kPeakLastY; y += kPeakRowStep) {
    for (int x = kPeakFirstX; x <= kPeakLastX; ++x) {
      if (picture_ != nullptr) {
        if (const std::optional<std::uint8_t> grey = picture_->At(x, y)) lastInside = *grey;
      }
      state_.mGrayHistogram.Add(lastInside);
    }
  }
  return state_.mGrayHistogram.FirstStrictMaximum(kPeakLowestLevel, kPeakHighestLevel, kNoPeakGrey);
}

}  // namespace umbrane
