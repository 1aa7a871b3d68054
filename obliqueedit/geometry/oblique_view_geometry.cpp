/*
 * Keeps the single view state and derives from its slant distance and tilt the scale and the wall
 * heights that the plan conversion uses.
 */
#include "obliqueedit/geometry/oblique_view_geometry.h"

#include "obliqueedit/geometry/angle_units.h"
#include "obliqueedit/geometry/float_store.h"
#include "obliqueedit/geometry/tilted_projection.h"

namespace umbrane {

ObliqueViewState& TheObliqueViewState() {
  static ObliqueViewState* const state = new ObliqueViewState();  // lives until exit
  return *state;
}

std::optional<float> MeterPerPixelFor(float flatHeight, double viewWidth) {
  // The photograph spans H / 0.85 metres across its width at the slant distance.
  constexpr double kWidthOverSlantDistance = 0.85;
  // A slant distance of 850 m over 1000 pixels gives 850 / (1000 * 0.85) = 1 m per pixel.
  return StoredFloat(flatHeight / (viewWidth * kWidthOverSlantDistance));
}

double SlideAngleRadians(const ObliqueViewGeometry& geometry) {
  return geometry.gSlideAngle * kDegreesToRadians;
}

std::optional<double> WallLineHeight(const ObliqueViewGeometry& geometry, float meterPerPixel, float yTop,
                                     float yFoot) {
  const double m = meterPerPixel;
  // Rows become metres first, and the foot is passed before the top, the reverse of this
  // function's own parameters.
  return ComputeTiltedHeightFromEdges(SlideAngleRadians(geometry), geometry.gFlatHeight, m * yFoot, m * yTop);
}

}  // namespace umbrane
