/*
 * Sorts a pair of view altitudes in feet into one result, the first failing test deciding, and
 * gives the message for it.
 */
#include "obliqueedit/geometry/image_altitude_check.h"

namespace umbrane {

ImageHeightCheck CheckImageHeights(double flatFeet, double obliqueFeet) {
  constexpr double kLowestFeet = 10.0;
  constexpr double kHighestFeet = 5000.0;
  constexpr double kHighestRatio = 0.9;
  // Must come before the low test, which would report two zeros as too low; a single zero does end
  // there. Past that test flatFeet is at least 10, so the ratio below has no zero divisor.
  if (flatFeet == 0.0 && obliqueFeet == 0.0) return ImageHeightCheck::NotSet;
  if (flatFeet < kLowestFeet || obliqueFeet < kLowestFeet) return ImageHeightCheck::TooLow;
  if (flatFeet > kHighestFeet || obliqueFeet > kHighestFeet) return ImageHeightCheck::TooHigh;
  if (obliqueFeet / flatFeet > kHighestRatio) return ImageHeightCheck::RatioAbove90Percent;
  return ImageHeightCheck::Ok;
}

std::string_view ImageHeightCheckMessage(ImageHeightCheck result) {
  switch (result) {
    case ImageHeightCheck::Ok: return "";
    case ImageHeightCheck::NotSet: return "平面視と傾斜視の画像高度が設定されていません。";
    case ImageHeightCheck::TooLow: return "画像の高度が低すぎます。";
    case ImageHeightCheck::TooHigh: return "画像の高度が高すぎます。";
    case ImageHeightCheck::RatioAbove90Percent: return "傾斜画像の高度は平面画像の90％以下でなければなりません。";
  }
  return "";
}

}  // namespace umbrane
