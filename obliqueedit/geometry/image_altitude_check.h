#pragma once
// The altitudes the drawing modes and the flat view need: both feet boxes set, each within
// 10..5000 ft, and the oblique view at most 90 % of the flat view's altitude. Only the feet
// boxes are looked at.

#include <string_view>

namespace umbrane {

enum class ImageHeightCheck { Ok, NotSet, TooLow, TooHigh, RatioAbove90Percent };

// The first failing test, in the order of the enum; Ok when all pass.
ImageHeightCheck CheckImageHeights(double flatFeet, double obliqueFeet);

// The message the editor shows for a failed check; empty for Ok.
std::string_view ImageHeightCheckMessage(ImageHeightCheck result);

}  // namespace umbrane
