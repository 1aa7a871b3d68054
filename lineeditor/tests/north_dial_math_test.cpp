/*
 * Checks the dial conversions in both directions: a point relative to the centre becomes a
 * clockwise bearing, and a bearing becomes the place of a marker whose reference point must lie on
 * a ring of radius 90.
 */
#include "lineeditor/north_dial_math.h"

#include <gtest/gtest.h>

#include <cmath>

namespace umbrane {
namespace {

TEST(NorthDialMath, BearingOfADroppedPointRunsClockwiseFromTheTop) {
  struct Case {
    double x, y, bearing;
  };
  const Case cases[] = {{45, 45, 45},  {-45, -45, 225}, {50, 0, 90},     {-50, 0, 270},
                        {0, 50, 0},    {0, -50, 180},   {45, -45, 135},  {-45, 45, 315}};
  for (const Case& c : cases) {
    const std::optional<double> bearing = BearingOfPoint(c.x, c.y);
    ASSERT_TRUE(bearing) << c.x << ", " << c.y;
    EXPECT_NEAR(*bearing, c.bearing, 1e-9) << c.x << ", " << c.y;
  }
  // The centre itself has no direction, so the result is empty and callers must test it before
  // use.
  EXPECT_FALSE(BearingOfPoint(0, 0));
}

TEST(NorthDialMath, TheMarkersReferencePointLiesAtTheBearingOnTheRing) {
  const MarkerPlace at45 = MarkerPlaceForBearing(45);
  // 90 · sin 45° and 90 · cos 45° are both about 63.64.
  EXPECT_NEAR(ReferenceX(at45), 63.64, 0.005);
  EXPECT_NEAR(ReferenceY(at45), 63.64, 0.005);
  for (double bearing : {0.0, 360.0}) {
    const MarkerPlace top = MarkerPlaceForBearing(bearing);
    // A full turn must land where zero does, 10 left of and 10 above the ring's top point (0, 90).
    EXPECT_NEAR(top.left, -10, 1e-9);
    EXPECT_NEAR(top.top, 100, 1e-9);
  }
  const MarkerPlace bottom = MarkerPlaceForBearing(180);
  EXPECT_NEAR(ReferenceX(bottom), 0, 1e-9);
  EXPECT_NEAR(ReferenceY(bottom), -90, 1e-9);
  // A drop anywhere on a bearing snaps the marker back onto the ring at that bearing.
  const MarkerPlace snapped = MarkerPlaceForBearing(*BearingOfPoint(-45, -45));
  EXPECT_NEAR(std::hypot(ReferenceX(snapped), ReferenceY(snapped)), 90, 1e-9);
}

}  // namespace
}  // namespace umbrane
