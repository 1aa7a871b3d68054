/*
 * Tests the check on a pair of image altitudes and the texts that show heights. The altitude cases
 * form a table of pairs in feet, each passed through CheckImageHeights and then
 * ImageHeightCheckMessage. Several rows break more than one rule, so the table also fixes the
 * order in which the rules are tested.
 */
#include "obliqueedit/geometry/image_altitude_check.h"

#include <gtest/gtest.h>

#include "obliqueedit/geometry/height_texts.h"

namespace umbrane {
namespace {

struct CheckCase {
  double flatFeet;
  double obliqueFeet;
  const char* message;  // "" when the altitudes pass
};

TEST(ImageAltitudeCheck, TheFirstFailingTestGivesItsMessage) {
  // 1000 / 5001 also breaks the 90% rule, since 5001 > 900, but must report too high: the limits
  // come before the ratio.
  const CheckCase cases[] = {
      {1000, 900, ""},  // a ratio of exactly 0.9 passes
      {1000, 901, "傾斜画像の高度は平面画像の90％以下でなければなりません。"},
      {5000, 10, ""},  // both limits are allowed
      {5001, 500, "画像の高度が高すぎます。"},
      {1000, 5001, "画像の高度が高すぎます。"},
      {0, 0, "平面視と傾斜視の画像高度が設定されていません。"},
      {0, 500, "画像の高度が低すぎます。"},  // only one box empty
      {3281, 0, "画像の高度が低すぎます。"},
      {9.99, 5, "画像の高度が低すぎます。"},
      {6000, 9, "画像の高度が低すぎます。"},  // too low is reported before too high
      {10, 10, "傾斜画像の高度は平面画像の90％以下でなければなりません。"},
      {3281, 1640, ""},
  };
  for (const CheckCase& c : cases) {
    const ImageHeightCheck result = CheckImageHeights(c.flatFeet, c.obliqueFeet);
    EXPECT_EQ(ImageHeightCheckMessage(result), c.message) << c.flatFeet << " ft / " << c.obliqueFeet << " ft";
    EXPECT_EQ(result == ImageHeightCheck::Ok, std::string_view(c.message).empty());
  }
}

TEST(HeightTexts, WallHeightsAndLabelsRoundHalvesAwayFromZero) {
  EXPECT_EQ(WallHeightText(38.11768806656457), "38.1");
  EXPECT_EQ(WallHeightText(12.25), "12.3");
  EXPECT_EQ(WallHeightText(-0.04), "0.0");
  EXPECT_EQ(WallHeightText(0.0), "0.0");
  EXPECT_EQ(WallHeightText(1234.56), "1234.6");
  EXPECT_EQ(WallHeightText(std::nullopt), "");

  EXPECT_EQ(FlatHeightLabel(12.5f), "13m");
  EXPECT_EQ(FlatHeightLabel(12.4f), "12m");
  EXPECT_EQ(FlatHeightLabel(38.1176872f), "38m");
  EXPECT_EQ(FlatHeightLabel(0.0f), "0m");
  EXPECT_EQ(FlatHeightLabel(-0.4f), "0m");
}

}  // namespace
}  // namespace umbrane
