/*
 * Checks the conversions between twips, points and pixels, between BGR colour values and Qt's
 * colours, and between user coordinates and device pixels. The expected numbers are worked out by
 * hand, with ties, negative values and zero extents among them.
 */
#include <gtest/gtest.h>

#include "platform/colors.h"
#include "platform/units.h"
#include "platform/user_scale.h"

namespace umbrane {
namespace {

TEST(Units, RoundsToNearestWithHalvesToEven) {
  const struct { double value; int expected; } cases[] = {
      {2.5, 2}, {3.5, 4}, {-0.5, 0}, {-1.5, -2}, {0.49, 0}, {7.51, 8}, {-2.6, -3}};
  for (const auto& c : cases) EXPECT_EQ(RoundToDevicePixel(c.value), c.expected) << c.value;
}

// 6500 / 15 = 433.33 gives 433, and 22.5 / 15 = 1.5 is a tie that goes to the even 2.
TEST(Units, TwipsAreFifteenPerPixel) {
  const struct { double twips; int pixels; } cases[] = {
      {540, 36}, {2040, 136}, {-60, -4}, {6500, 433}, {3375, 225}, {15240, 1016}, {22.5, 2}};
  for (const auto& c : cases) EXPECT_EQ(TwipsToPixels(c.twips), c.pixels) << c.twips;
  EXPECT_DOUBLE_EQ(PixelsToTwips(36), 540);
  EXPECT_DOUBLE_EQ(PointsToPixels(12), 16);
  EXPECT_DOUBLE_EQ(PointsToPixels(11.25), 15);
}

// Red sits in the lowest byte: 255, 0, 200 packs to 0x00C800FF.
TEST(Colors, BgrValuesConvertBothWays) {
  EXPECT_EQ(Rgb(255, 0, 200), 0x00C800FFu);
  const QColor c = ToQColor(0x00FFD0D0);
  EXPECT_EQ(c.red(), 0xD0);
  EXPECT_EQ(c.green(), 0xD0);
  EXPECT_EQ(c.blue(), 0xFF);
  EXPECT_EQ(FromQColor(QColor(240, 0, 6)), Rgb(240, 0, 6));
  // Only the low three bytes carry colour.
  EXPECT_EQ(ToQColor(0x060600F0), QColor(240, 0, 6));
  EXPECT_EQ(FromQRgb(ToQRgb(0x00123456)), 0x00123456u);
}

// The left edge is 50 - 442 = -392, so x = 0 falls on pixel 392. The negative height turns y
// upwards: 339 - 10 = 329.
TEST(UserScale, PlanViewPutsTheSiteLeftOfCentreWithYUp) {
  UserScale scale(884, 678);
  scale.Set(50 - 884 / 2.0, 678 / 2.0, 884, -678);
  EXPECT_EQ(scale.ToDeviceX(0), 392);
  EXPECT_EQ(scale.ToDeviceY(0), 339);
  EXPECT_EQ(scale.ToDeviceY(10), 329);  // y up
  EXPECT_DOUBLE_EQ(scale.ToUserX(392), 0);
  EXPECT_DOUBLE_EQ(scale.ToUserY(0), 339);
  EXPECT_DOUBLE_EQ(scale.ToUserY(678), -339);
}

TEST(UserScale, AnisotropicScaleAndResizeKeepUnitSize) {
  UserScale scale(400, 200);
  scale.Set(-100, 100, 200, -200);  // 2 px per unit across, 1 px per unit down
  EXPECT_EQ(scale.ToDeviceX(0), 200);
  EXPECT_EQ(scale.ToDeviceY(0), 100);
  EXPECT_DOUBLE_EQ(scale.PixelsPerUnitX(), 2.0);
  EXPECT_DOUBLE_EQ(scale.PixelsPerUnitY(), 1.0);
  // At 2 and 1 pixels per unit, 800 by 100 pixels span 400 by 100 units; the top left corner and
  // the height's sign stay.
  scale.ResizeKeepingUnitSize(800, 100);
  EXPECT_DOUBLE_EQ(scale.Left(), -100);
  EXPECT_DOUBLE_EQ(scale.Top(), 100);
  EXPECT_DOUBLE_EQ(scale.Width(), 400);
  EXPECT_DOUBLE_EQ(scale.Height(), -100);
  EXPECT_EQ(scale.ToDeviceX(0), 200);
}

TEST(UserScale, ZeroExtentFallsBackToPixels) {
  UserScale scale(100, 50);
  scale.Set(0, 0, 0, 0);
  EXPECT_DOUBLE_EQ(scale.Width(), 100);
  EXPECT_DOUBLE_EQ(scale.Height(), 50);
}

}  // namespace
}  // namespace umbrane
