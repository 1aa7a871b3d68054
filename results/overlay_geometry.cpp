/*
 * Computes the end points of the scale bar and the sun arrow without touching a canvas. The scale
 * bar is a length in pixels cut into fifths; the arrow is three segments that meet at a tip on a
 * flattened ellipse. Angles are brought to whole degrees before the points are taken, so the arrow
 * turns in one-degree steps.
 */
#include "results/overlay_geometry.h"

#include <cmath>

namespace umbrane::results {

namespace {

constexpr double kBarStartX = -330;
constexpr double kBarY = -280;
constexpr double kTickTopY = -270;

// Whole degrees of an angle that may have gone below zero: one turn is added first.
int WholeDegreesWrappedOnce(float angle) {
  // One added turn is enough for the caller here, whose lowest value is just under -3: -2 becomes
  // 358.
  if (angle < 0) angle += 360.0f;
  return static_cast<int>(std::floor(angle));
}

}  // namespace

ScaleBarGeometry ComputeScaleBar(int step, float pixelsPerMetre, float barLengthMetres) {
  ScaleBarGeometry geometry;
  const bool known = step >= kFirstZoomStep && step <= kLastZoomStep;
  // An unknown step gives length 0, so the six ticks below fall on the same spot at x = -330.
  geometry.lengthPixels = known ? pixelsPerMetre * barLengthMetres : 0.0f;
  geometry.hasCaption = known;
  const float length = geometry.lengthPixels;
  geometry.bar = {{kBarStartX, kBarY}, {kBarStartX + length, kBarY}};
  for (int k = 0; k < 6; ++k) {
    // A 100-pixel bar gets ticks at -330, -310, -290, -270, -250 and -230.
    const double x = kBarStartX + static_cast<float>(k) * length / 5.0f;
    geometry.ticks[k] = {{x, kBarY}, {x, kTickTopY}};
  }
  return geometry;
}

PlanPoint PointOnGroundEllipse(double radius, double angleDegrees) {
  const double radians = angleDegrees * (M_PI / 180.0);
  return {radius * std::cos(radians), 0.7 * radius * std::sin(radians)};
}

SunArrowGeometry ComputeSunArrow(float azimuth) {
  // The table counts azimuth from east toward south; the plan counts angles the other way.
  float towardSun = -azimuth;
  // Azimuth 90, due south, becomes 270; the tip is then at (0, -175) and the shaft runs out to (0,
  // -245).
  if (towardSun < 0) towardSun += 360.0f;

  SunArrowGeometry arrow;
  arrow.shaftAngle = static_cast<int>(std::floor(towardSun));
  arrow.headAngleB = WholeDegreesWrappedOnce(towardSun + 3.0f);
  arrow.headAngleC = WholeDegreesWrappedOnce(towardSun - 3.0f);

  const PlanPoint tip = PointOnGroundEllipse(250, arrow.shaftAngle);
  arrow.shaft = {tip, PointOnGroundEllipse(350, arrow.shaftAngle)};
  arrow.headB = {tip, PointOnGroundEllipse(270, arrow.headAngleB)};
  const PlanPoint headCEnd = PointOnGroundEllipse(270, arrow.headAngleC);
  arrow.headC = {tip, headCEnd};
  arrow.caption = {headCEnd.x + 30, headCEnd.y - 20};
  return arrow;
}

}  // namespace umbrane::results
