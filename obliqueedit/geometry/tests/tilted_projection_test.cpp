/*
 * Tests the camera model one function at a time, on plain numbers without building or wall tables.
 * The worked example passes from image-plane metres through ComputeTiltedProjectScale, whose P
 * then feeds ComputeTiltedHeightCorrection, while ComputeTiltedOffset gives the other plan
 * coordinate on its own. Further cases check relations between the functions, the inputs that have
 * no answer, and the plane rotation.
 */
#include "obliqueedit/geometry/tilted_projection.h"

#include <gtest/gtest.h>

#include <cmath>

#include "obliqueedit/geometry/angle_units.h"

namespace umbrane {
namespace {

// The worked example's view: flat view 1000 m, oblique view 500 m, photograph 780 px wide.
constexpr float kSlideAngle = 21.2051125f;
// The camera altitude over the cosine of the tilt: 500 / cos(21.2051 degrees) = 536.313.
constexpr float kSlantDistance = 536.312927f;
// 536.313 / (780 * 0.85) = 0.808918 metres per pixel.
constexpr float kMeterPerPixel = 0.808918417f;
constexpr float kRoofHeight = 38.1176872f;

double Theta() { return kSlideAngle * kDegreesToRadians; }

TEST(TiltedProjection, WorkedExampleVertexHasThePrintedScaleAndPlanPoint) {
  const double X = static_cast<double>(kMeterPerPixel) * 100.0;
  const double Y = static_cast<double>(kMeterPerPixel) * 50.0;
  EXPECT_NEAR(X, 80.8918, 1e-4);
  EXPECT_NEAR(Y, 40.4459, 1e-4);

  // K also equals 1 - tan(theta) * Y / H = 1 - 0.38797 * 0.075415 = 0.970741, and P = 80.8918 /
  // 0.970741 = 83.330.
  const std::optional<TiltedProjectScale> scale = ComputeTiltedProjectScale(Theta(), kSlantDistance, X, Y);
  ASSERT_TRUE(scale);
  EXPECT_NEAR(scale->G, 44.6910, 1e-4);
  EXPECT_NEAR(scale->K, 0.970741, 1e-6);
  EXPECT_NEAR(scale->P, 83.3300, 1e-4);

  const std::optional<double> planX = ComputeTiltedHeightCorrection(Theta(), kSlantDistance, Y, kRoofHeight, scale->P);
  const std::optional<double> planY = ComputeTiltedOffset(Theta(), kSlantDistance, Y, kRoofHeight);
  ASSERT_TRUE(planX && planY);
  EXPECT_NEAR(*planX, 76.977, 1e-3);
  EXPECT_NEAR(*planY, 26.495, 1e-3);
}

TEST(TiltedProjection, AFootOnTheGroundLiesWhereTheRoofAboveItIsProjected) {
  // The wall's foot row (v = 30) at height 0 meets the ground where the roof vertex row
  // (v = 50) at the wall's height lands.
  const double footY = static_cast<double>(kMeterPerPixel) * 30.0;
  // At height 0 the offset is the plain ground distance. It equals the roof vertex's plan y
  // because the wall height was derived from these same two rows.
  const std::optional<double> ground = ComputeTiltedOffset(Theta(), kSlantDistance, footY, 0.0);
  ASSERT_TRUE(ground);
  EXPECT_NEAR(*ground, 26.495, 1e-3);
  // In the centre row the ray is the view axis and its ground distance is 0, leaving -h tan(theta)
  // = -38.1177 * 0.38797 = -14.789.
  const std::optional<double> centre = ComputeTiltedOffset(Theta(), kSlantDistance, 0.0, kRoofHeight);
  ASSERT_TRUE(centre);
  EXPECT_NEAR(*centre, -14.789, 1e-3);
}

TEST(TiltedProjection, HeightCorrectionShrinksWithTheCameraAltitude) {
  // P (1 - h / (H cos theta)), whatever the row.
  const double altitude = kSlantDistance * std::cos(Theta());
  // The ray's cosine divides both lengths in the correction and cancels, so the row must not
  // matter. The altitude here is 500 m, so each row gives 50 * (1 - 100 / 500) = 40.
  for (double Y : {-200.0, 0.0, 40.0, 300.0}) {
    const std::optional<double> x = ComputeTiltedHeightCorrection(Theta(), kSlantDistance, Y, 100.0, 50.0);
    ASSERT_TRUE(x) << Y;
    EXPECT_NEAR(*x, 50.0 * (1.0 - 100.0 / altitude), 1e-9) << Y;
  }
}

TEST(TiltedProjection, WallHeightIsTheSameWhicheverEndComesFirst) {
  const double top = static_cast<double>(kMeterPerPixel) * 50.0;
  const double foot = static_cast<double>(kMeterPerPixel) * 30.0;
  const std::optional<double> forward = ComputeTiltedHeightFromEdges(Theta(), kSlantDistance, foot, top);
  const std::optional<double> backward = ComputeTiltedHeightFromEdges(Theta(), kSlantDistance, top, foot);
  ASSERT_TRUE(forward && backward);
  EXPECT_NEAR(*forward, 38.1177, 1e-4);
  // Exact equality holds because the rows are sorted into top and foot before any arithmetic, so
  // both calls compute the same thing.
  EXPECT_EQ(*forward, *backward);
}

TEST(TiltedProjection, NoSlantDistanceOrAZeroDenominatorGivesNothing) {
  // With H and Y both 0, Y / H is not a number, and each function must answer nothing rather than
  // pass it on.
  EXPECT_FALSE(ComputeTiltedProjectScale(Theta(), 0.0, 0.0, 0.0));
  EXPECT_FALSE(ComputeTiltedOffset(Theta(), 0.0, 0.0, 10.0));
  EXPECT_FALSE(ComputeTiltedHeightCorrection(Theta(), 0.0, 0.0, 10.0, 5.0));
  EXPECT_FALSE(ComputeTiltedHeightFromEdges(Theta(), 0.0, 0.0, 0.0));
  // A wall whose top row's ray is vertical (tangent 0) has no height.
  const double H = 100.0;
  const double verticalRow = -H * std::tan(Theta());
  // The second row lies 10 lower, so verticalRow is taken as the top. Its tangent divides the
  // difference of the two ground distances, which leaves no finite height.
  EXPECT_FALSE(ComputeTiltedHeightFromEdges(Theta(), H, verticalRow, verticalRow - 10.0));
}

struct TurnCase {
  double x, y, angleDegrees, expectedX, expectedY, tolerance;
};

TEST(TiltedProjection, RotatePointTurnsCounterClockwiseThenShifts) {
  // The last case allows no tolerance: sine 0 and cosine 1 are exact, so a turn by 0 must return
  // the point unchanged.
  const TurnCase cases[] = {
      {76.977, 26.495, 30.0, 53.417, 61.434, 1e-3},
      {0.0, -14.789, 30.0, 7.394, -12.807, 1e-3},
      {1.0, 0.0, 90.0, 0.0, 1.0, 1e-12},
      {76.977, 26.495, 0.0, 76.977, 26.495, 0.0},
  };
  for (const TurnCase& c : cases) {
    double x = c.x;
    double y = c.y;
    const double a = c.angleDegrees * kDegreesToRadians;
    RotatePoint(x, y, 0.0, 0.0, std::sin(a), std::cos(a));
    EXPECT_NEAR(x, c.expectedX, c.tolerance) << "(" << c.x << ", " << c.y << ") by " << c.angleDegrees;
    EXPECT_NEAR(y, c.expectedY, c.tolerance) << "(" << c.x << ", " << c.y << ") by " << c.angleDegrees;
  }
  double x = 1.0;
  double y = 2.0;
  // Sine 0 and cosine 1 leave only the shift: 1 + 10 = 11 and 2 - 5 = -3.
  RotatePoint(x, y, 10.0, -5.0, 0.0, 1.0);
  EXPECT_EQ(x, 11.0);
  EXPECT_EQ(y, -3.0);
}

}  // namespace
}  // namespace umbrane
