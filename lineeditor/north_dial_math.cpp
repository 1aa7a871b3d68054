/*
 * Converts a bearing to the marker's corner, and a point relative to the dial's centre back to a
 * bearing.
 */
#include "lineeditor/north_dial_math.h"

#include <cmath>

#include "obliqueedit/geometry/angle_units.h"

namespace umbrane {

MarkerPlace MarkerPlaceForBearing(double bearing) {
  const double radians = bearing * kDegreesToRadians;
  return {kDialRadius * std::sin(radians) - kMarkerReferenceOffset,
          kDialRadius * std::cos(radians) + kMarkerReferenceOffset};
}

std::optional<double> BearingOfPoint(double x, double y) {
  if (x == 0.0) {
    if (y > 0.0) return 0.0;
    if (y < 0.0) return 180.0;
    return std::nullopt;
  }
  const double slope = std::atan(y / x) * kRadiansToDegrees;
  // atan covers only half a turn, so the sign of x picks the side: (-90, 90) gives slope -45 and
  // bearing 315.
  return x > 0.0 ? 90.0 - slope : 270.0 - slope;
}

}  // namespace umbrane
