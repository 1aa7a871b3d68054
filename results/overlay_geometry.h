#pragma once
// Where the fixed plan overlays stand, as pure geometry in the plan view's pixel user scale
// (x right, y up, site at the origin). Kept apart from the drawing so the numbers can be
// checked without a canvas; the painters in plan_overlays.cpp only walk these shapes.

#include <array>

namespace umbrane::results {

struct PlanPoint {
  double x = 0;
  double y = 0;
};

struct PlanSegment {
  PlanPoint from;
  PlanPoint to;
};

// The scale bar: the bar itself, then six ticks at fifths of its length.
struct ScaleBarGeometry {
  float lengthPixels = 0;              // 0 when the step has no table entry
  PlanSegment bar;
  std::array<PlanSegment, 6> ticks{};
  bool hasCaption = false;             // only a step of the zoom table prints its caption
};

inline constexpr int kFirstZoomStep = 0;
inline constexpr int kLastZoomStep = 40;

// step outside 0..40 collapses the bar to a single tick at its start and drops the caption;
// barLengthMetres is the table's length for that step (ignored for such a step).
ScaleBarGeometry ComputeScaleBar(int step, float pixelsPerMetre, float barLengthMetres);

// The arrow that shows where the sunlight comes from, on an ellipse flattened in y so it
// reads as lying on the ground.
struct SunArrowGeometry {
  int shaftAngle = 0;   // whole degrees, counter-clockwise from east
  int headAngleB = 0;   // may exceed 359 (same direction as minus 360)
  int headAngleC = 0;
  PlanSegment shaft;
  PlanSegment headB;
  PlanSegment headC;
  PlanPoint caption;    // top-left corner of "日照方向"
};

// azimuth is the sun table's value (degrees from east toward south).
SunArrowGeometry ComputeSunArrow(float azimuth);

// Point on the flattened ellipse: (r cos t, 0.7 r sin t), t in degrees.
PlanPoint PointOnGroundEllipse(double radius, double angleDegrees);

}  // namespace umbrane::results
