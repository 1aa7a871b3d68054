#include "platform/units.h"

#include <algorithm>
#include <cmath>

namespace umbrane {

int RoundToDevicePixel(double value) {
  // nearbyint follows the current rounding mode, which the program never changes from
  // round-to-nearest-even.
  // Far-off coordinates are held at a bound no image reaches, so the conversion stays
  // defined; a primitive there is simply clipped away.
  constexpr double kFarOff = 1 << 28;
  if (std::isnan(value)) return 0;
  return static_cast<int>(std::nearbyint(std::clamp(value, -kFarOff, kFarOff)));
}

int TwipsToPixels(double twips) { return RoundToDevicePixel(twips / kTwipsPerPixel); }

double PixelsToTwips(double pixels) { return pixels * kTwipsPerPixel; }

double PointsToPixels(double points) { return points * kLogicalDpi / 72.0; }

}  // namespace umbrane
