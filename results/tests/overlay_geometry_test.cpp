/*
 * Checks the scale bar and the sun arrow as plain numbers, with nothing drawn. The bar is tried
 * with a step inside its table and with steps outside it. The arrow takes its azimuths from a
 * parameter table, with angles compared exactly and points within 0.05.
 */
#include "results/overlay_geometry.h"

#include <gtest/gtest.h>
#include <string>

namespace umbrane::results {
namespace {

TEST(ScaleBar, StepTwentyRunsOneHundredMetresOverTwoHundredPixels) {
  const ScaleBarGeometry bar = ComputeScaleBar(20, 2.0f, 100.0f);
  EXPECT_FLOAT_EQ(bar.lengthPixels, 200.0f);
  EXPECT_DOUBLE_EQ(bar.bar.from.x, -330);
  EXPECT_DOUBLE_EQ(bar.bar.to.x, -130);
  EXPECT_DOUBLE_EQ(bar.bar.from.y, -280);
  // Six ticks bound five equal parts of 200 / 5 = 40 pixels, so the last, k = 5, lands on the
  // bar's end at -130.
  for (int k = 0; k < 6; ++k) {
    SCOPED_TRACE(k);
    EXPECT_DOUBLE_EQ(bar.ticks[k].from.x, -330 + 40 * k);
    EXPECT_DOUBLE_EQ(bar.ticks[k].from.y, -280);
    EXPECT_DOUBLE_EQ(bar.ticks[k].to.y, -270);
  }
  EXPECT_TRUE(bar.hasCaption);
}

TEST(ScaleBar, StepOutsideTheTableCollapsesToOneTickWithoutCaption) {
  for (int step : {-1, 41}) {
    SCOPED_TRACE(step);
    const ScaleBarGeometry bar = ComputeScaleBar(step, 2.0f, 100.0f);
    EXPECT_EQ(bar.lengthPixels, 0.0f);
    EXPECT_FALSE(bar.hasCaption);
    // With length 0 the tick spacing is 0 too, which leaves every tick on the bar's left end.
    for (const PlanSegment& tick : bar.ticks) EXPECT_DOUBLE_EQ(tick.from.x, -330);
  }
}

// Angles are whole degrees: a for the shaft, b = a + 3 left unwrapped, c = a - 3 brought back into
// range when negative.
struct ArrowCase {
  const char* name;
  float azimuth;
  int a, b, c;
  double shaftFromX, shaftFromY, shaftToX, shaftToY;
  double captionX, captionY;
};

class SunArrow : public ::testing::TestWithParam<ArrowCase> {};

TEST_P(SunArrow, AnglesAndEndPoints) {
  const ArrowCase& expected = GetParam();
  const SunArrowGeometry arrow = ComputeSunArrow(expected.azimuth);
  EXPECT_EQ(arrow.shaftAngle, expected.a);
  EXPECT_EQ(arrow.headAngleB, expected.b);
  EXPECT_EQ(arrow.headAngleC, expected.c);
  // The shaft runs between two ellipses whose height is 0.7 of their width: at 270 degrees it
  // starts at y = -0.7 * 250 = -175 and ends at -0.7 * 350 = -245.
  EXPECT_NEAR(arrow.shaft.from.x, expected.shaftFromX, 0.05);
  EXPECT_NEAR(arrow.shaft.from.y, expected.shaftFromY, 0.05);
  EXPECT_NEAR(arrow.shaft.to.x, expected.shaftToX, 0.05);
  EXPECT_NEAR(arrow.shaft.to.y, expected.shaftToY, 0.05);
  EXPECT_NEAR(arrow.caption.x, expected.captionX, 0.05);
  EXPECT_NEAR(arrow.caption.y, expected.captionY, 0.05);
}

INSTANTIATE_TEST_SUITE_P(
    Directions, SunArrow,
    ::testing::Values(
        // Sun due south: the arrow lies below the site, pointing up at it.
        ArrowCase{"DueSouth", 90.0f, 270, 273, 267, 0, -175, 0, -245, 15.87, -208.74},
        // Sun due east: azimuth 0 is not negative, so the head angle C wraps to 357.
        ArrowCase{"DueEast", 0.0f, 0, 3, 357, 250, 0, 350, 0, 299.64, -29.89},
        // Half a degree past east: B runs past 359.
        ArrowCase{"HalfADegreePastEast", 0.5f, 359, 362, 356, 249.96, -3.05, 349.95, -4.27, 299.34, -33.18}),
    [](const ::testing::TestParamInfo<ArrowCase>& info) { return std::string(info.param.name); });

TEST(SunArrow, HeadLinesEndNearTheDocumentedPointsForTheSouth) {
  const SunArrowGeometry arrow = ComputeSunArrow(90.0f);
  // Head angle B is 273 degrees here: 270 * cos 273 = 14.1 and 0.7 * 270 * sin 273 = -188.7; C at
  // 267 mirrors it.
  EXPECT_NEAR(arrow.headB.to.x, 14.1, 0.05);
  EXPECT_NEAR(arrow.headB.to.y, -188.7, 0.05);
  EXPECT_NEAR(arrow.headC.to.x, -14.1, 0.05);
  EXPECT_NEAR(arrow.headC.to.y, -188.7, 0.05);
}

}  // namespace
}  // namespace umbrane::results
