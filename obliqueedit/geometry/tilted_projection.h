#pragma once
// The camera model that turns points on the oblique photograph into plan metres.
//
// The view axis is tilted from the vertical by theta towards the photograph's up direction
// and meets the ground, under the photograph's centre, at the slant distance H. A point of
// the photograph lies at X, Y metres on the image plane (perpendicular to the view axis at
// the distance H); the plan frame has its origin at the ground point under the centre, x to
// the photograph's right and y towards its top. Angles are radians, lengths metres.
//
// Every function answers nothing when its value is undefined (H = 0, a zero denominator, a
// value that is not finite); callers store 0 in that case.

#include <optional>

namespace umbrane {

struct TiltedProjectScale {
  double K;  // plan origin's depth along the view axis over the ground point's depth
  double P;  // the ground point's distance across the view direction, X / K
  double G;  // the ground point's distance along the view direction from the plan origin
};

// K, P and G of the image-plane point X, Y.
std::optional<TiltedProjectScale> ComputeTiltedProjectScale(double theta, double H, double X, double Y);

// Plan y of a point at height h seen in image row Y: the ray's ground distance, brought
// back towards the camera by the height climbed along it.
std::optional<double> ComputeTiltedOffset(double theta, double H, double Y, double h);

// Plan x of a point at height h whose across-view ground distance is P: the across-view
// distance shrinks with height in proportion to the camera's altitude above the point.
std::optional<double> ComputeTiltedHeightCorrection(double theta, double H, double Y, double h, double P);

// Height of a wall seen from image row Y2 (or Y1) down to the other: the higher row is the
// wall's top, the lower its foot; only the two rows enter.
std::optional<double> ComputeTiltedHeightFromEdges(double theta, double H, double Y1, double Y2);

// Turns x, y counter-clockwise by the angle whose sine and cosine are s and c, then shifts
// by x0, y0. Both results come from the incoming x and y.
void RotatePoint(double& x, double& y, double x0, double y0, double s, double c);

}  // namespace umbrane
