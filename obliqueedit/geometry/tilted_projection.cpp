#include "obliqueedit/geometry/tilted_projection.h"

#include <algorithm>
#include <cmath>

#include "obliqueedit/geometry/float_store.h"

namespace umbrane {
namespace {

// tan(theta + atan(Y / H)): the tangent, from the vertical, of the ray through image row Y.
std::optional<double> RayTangent(double theta, double H, double Y) {
  const double tanTheta = std::tan(theta);
  const double rowSlope = Y / H;
  return FiniteOrNothing((tanTheta + rowSlope) / (1.0 - tanTheta * rowSlope));
}

// Ground distance along the view direction from the plan origin to where the ray through
// image row Y meets the ground: the camera's altitude times the ray's tangent, less the
// plan origin's own distance from the camera's foot point.
std::optional<double> GroundDistance(double theta, double H, double t) {
  return FiniteOrNothing(H * std::cos(theta) * t - H * std::sin(theta));
}

}  // namespace

std::optional<TiltedProjectScale> ComputeTiltedProjectScale(double theta, double H, double X, double Y) {
  const std::optional<double> t = RayTangent(theta, H, Y);
  if (!t) return std::nullopt;
  const std::optional<double> G = GroundDistance(theta, H, *t);
  if (!G) return std::nullopt;
  const std::optional<double> K = FiniteOrNothing(H / (H + *G * std::sin(theta)));
  if (!K) return std::nullopt;
  const std::optional<double> P = FiniteOrNothing(X / *K);
  if (!P) return std::nullopt;
  return TiltedProjectScale{*K, *P, *G};
}

std::optional<double> ComputeTiltedOffset(double theta, double H, double Y, double h) {
  const std::optional<double> t = RayTangent(theta, H, Y);
  if (!t) return std::nullopt;
  const std::optional<double> G = GroundDistance(theta, H, *t);
  if (!G) return std::nullopt;
  return FiniteOrNothing(*G - h * *t);
}

std::optional<double> ComputeTiltedHeightCorrection(double theta, double H, double Y, double h, double P) {
  // Both lengths along the ray through row Y: the height climbed, and the camera's
  // distance to the ground there. Their ratio is h over the camera's altitude.
  const double rayCosine = std::cos(theta + std::atan(Y / H));
  const double climbed = h / rayCosine;
  const double toGround = H * std::cos(theta) / rayCosine;
  return FiniteOrNothing(P * (1.0 - climbed / toGround));
}

std::optional<double> ComputeTiltedHeightFromEdges(double theta, double H, double Y1, double Y2) {
  const double top = std::max(Y1, Y2);
  const double foot = std::min(Y1, Y2);
  const std::optional<double> tTop = RayTangent(theta, H, top);
  const std::optional<double> tFoot = RayTangent(theta, H, foot);
  if (!tTop || !tFoot) return std::nullopt;
  const std::optional<double> gTop = GroundDistance(theta, H, *tTop);
  const std::optional<double> gFoot = GroundDistance(theta, H, *tFoot);
  if (!gTop || !gFoot) return std::nullopt;
  return FiniteOrNothing((*gTop - *gFoot) / *tTop);
}

void RotatePoint(double& x, double& y, double x0, double y0, double s, double c) {
  const double turnedX = x * c - y * s + x0;
  const double turnedY = x * s + y * c + y0;
  x = turnedX;
  y = turnedY;
}

}  // namespace umbrane
