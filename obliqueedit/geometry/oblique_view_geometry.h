#pragma once
// The geometry of the oblique view in force: the two altitudes, the slant distance, the
// tilt and the north angle, plus the metres per photograph pixel last derived from them.
// Line-data files and the built-in samples set it directly; the editor's altitude boxes
// reach it only through the refresh of altitude_refresh.h.

#include <optional>

namespace umbrane {

struct ObliqueViewGeometry {
  float gSourceHeight = 0.0f;  // altitude of the flat (straight-down) view, metres
  float gSlideHeight = 0.0f;   // altitude of the oblique view's camera, metres
  float gFlatHeight = 0.0f;    // slant distance H from the camera to the ground under the centre
  float gSlideAngle = 0.0f;    // tilt of the view axis from the vertical, degrees
  float gNorthAngle = 0.0f;    // clockwise from the photograph's up direction to north, degrees
};

// The geometry with the scale derived from it.
struct ObliqueViewState {
  ObliqueViewGeometry geometry;
  float gMeterPerPixel = 0.0f;  // metres per photograph pixel at the slant distance
};

// The program's one state; all zero at start.
ObliqueViewState& TheObliqueViewState();

// The photograph's width covers H / 0.85 metres at the slant distance: metres per pixel for
// a photo view whose coordinate width is viewWidth pixels, as the float the editor keeps.
// Nothing when undefined (a width of 0) or not finite.
std::optional<float> MeterPerPixelFor(float flatHeight, double viewWidth);

// The tilt in radians.
double SlideAngleRadians(const ObliqueViewGeometry& geometry);

// Height in metres of a wall line whose top end and ground end lie at image rows yTop and
// yFoot, at the given scale; which end is higher does not matter. Nothing when it cannot be
// computed (a slant distance of 0, for one).
std::optional<double> WallLineHeight(const ObliqueViewGeometry& geometry, float meterPerPixel, float yTop,
                                     float yFoot);

}  // namespace umbrane
