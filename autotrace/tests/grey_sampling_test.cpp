#include <gtest/gtest.h>

#include "autotrace/one_click_extraction.h"
#include "autotrace/testing/synthetic_scene.h"

namespace umbrane {
namespace {

using testing::SceneCanvas;

TEST(GreyLevel, IsTheFlooredMeanOfTheThreeChannels) {
  struct Case {
    std::uint32_t bgr;
    int grey;
  };
  for (const Case c : {Case{0x000000, 0}, Case{0xFFFFFF, 255}, Case{0x0000FF, 85}, Case{0xFF8040, 149}}) {
    EXPECT_EQ(GreyLevelOfColor(c.bgr), c.grey) << std::hex << c.bgr;
  }
  const std::uint32_t colors[] = {0x0000FF, 0xFF8040};
  const GreyPicture picture = GreyPicture::FromColors(2, 1, colors);
  EXPECT_EQ(picture.levels(), (std::vector<std::uint8_t>{85, 149}));
}

TEST(GreyPicture, ReadsTheNearestPixelWithHalvesToEvenAndNothingOutside) {
  // 3 x 2 pixels: photo x of column c is c - 1.5, photo y of row r is 1 - r.
  const GreyPicture picture(3, 2, {10, 11, 12, 20, 21, 22});
  EXPECT_EQ(picture.At(-1.5, 1), 10);
  EXPECT_EQ(picture.At(-1.0, 1), 10);  // column 0.5 rounds to 0
  EXPECT_EQ(picture.At(0.0, 1), 12);   // column 1.5 rounds to 2
  EXPECT_EQ(picture.At(-0.5, 0.5), 11);  // row 0.5 rounds to 0
  EXPECT_EQ(picture.At(-0.5, 0), 21);
  EXPECT_FALSE(picture.At(-0.5, -0.5));   // row 1.5 rounds to 2, past the last row
  EXPECT_FALSE(picture.At(-2.5, 1));
  EXPECT_FALSE(picture.At(-1.5, -1.0));
  EXPECT_FALSE(GreyPicture(2, 2, {1, 2, 3}).At(0, 0));  // a size that does not match is empty
}

TEST(AnalysisWindow, TheClickSitsAtColumn250AndRow195AndConvertsBack) {
  const AnalysisWindow whole = AnalysisWindow::AroundClick(-37, 12);
  EXPECT_EQ(whole.mSampleOffsetX, 287.0);
  EXPECT_EQ(whole.mSampleOffsetY, 183);
  EXPECT_EQ(whole.ClickCell(12), (WindowPoint{250, 195}));
  EXPECT_EQ(whole.ToPhoto(WindowPoint{250, 195}), (PhotoPoint{-37.0f, 12.0f}));
  // The row offset rounds halves to even; the column offset keeps its fraction.
  EXPECT_EQ(AnalysisWindow::AroundClick(0, 0.5).mSampleOffsetY, 194);
  EXPECT_EQ(AnalysisWindow::AroundClick(0, 1.5).mSampleOffsetY, 194);
  EXPECT_EQ(AnalysisWindow::AroundClick(10.25, 0).mSampleOffsetX, 239.75);
}

TEST(GrayHistogram, SaturatesAndResolvesTiesToTheLowestLevel) {
  GrayHistogram histogram;
  for (int i = 0; i < 40000; ++i) histogram.Add(7);
  EXPECT_EQ(histogram.Count(7), 32767);
  for (int i = 0; i < 5; ++i) {
    histogram.Add(95);
    histogram.Add(110);
  }
  histogram.Add(100);
  EXPECT_EQ(histogram.FirstStrictMaximum(85, 115, -1), 95);
  EXPECT_EQ(histogram.FirstStrictMaximum(120, 300, -1), -1);
  histogram.ClearGreyLevels();
  EXPECT_EQ(histogram.Count(7), 0);
}

class PeakGrey : public ::testing::Test {
 protected:
  int PeakOf(const GreyPicture& picture) {
    extractor.SetPicture(&picture);
    return extractor.GetPeakGrayLevel();
  }
  RingTables tables;
  OneClickExtractor extractor{tables};
};

TEST_F(PeakGrey, TiesGoToTheLowerLevelAndNoRoofLevelGivesZero) {
  SceneCanvas canvas(600, 400, 80);
  canvas.FillBox(-200, -100, -101, 99, 200);
  canvas.FillBox(101, -100, 200, 99, 210);
  EXPECT_EQ(PeakOf(canvas.Picture()), 200);
  canvas.FillBox(100, -100, 100, 99, 210);  // one more column at 210
  EXPECT_EQ(PeakOf(canvas.Picture()), 210);
  EXPECT_EQ(PeakOf(SceneCanvas(600, 400, 240).Picture()), 0);
}

TEST_F(PeakGrey, SamplesOutsideASmallPictureRepeatTheLastOneInside) {
  // 40 x 30 pixels (x -20..19, y -14..15) of 195 with a rightmost column of 205: only the
  // sampled rows y = -5, 5 and 15 meet it. Before the first inside sample the repeats
  // count 0; after it each outside sample counts the last inside grey, 205.
  SceneCanvas canvas(40, 30, 195);
  canvas.FillBox(19, -14, 19, 15, 205);
  const GreyPicture picture = canvas.Picture();
  EXPECT_EQ(PeakOf(picture), 205);
  const GrayHistogram& h = extractor.state().mGrayHistogram;
  EXPECT_EQ(h.Count(0), 18 * 500 + 229);
  EXPECT_EQ(h.Count(195), 3 * 39);
  EXPECT_EQ(h.Count(205), (1 + 231) + 2 * (229 + 1 + 231) + 14 * 500);
}

}  // namespace
}  // namespace umbrane
