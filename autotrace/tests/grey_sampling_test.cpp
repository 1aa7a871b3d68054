#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <utility>
#include <vector>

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

TEST(GreyPicture, ReadsThePixelWhoseSquareHoldsThePositionAndNothingOutside) {
  // 3 x 2 pixels: column c covers photo x from c - 1.5 up to c - 0.5, row r covers photo y
  // from 1 - r down to 0 - r.
  const GreyPicture picture(3, 2, {10, 11, 12, 20, 21, 22});
  EXPECT_EQ(picture.At(-1.5, 1), 10);
  EXPECT_EQ(picture.At(-1.0, 1), 10);
  EXPECT_EQ(picture.At(0.0, 1), 11);
  EXPECT_EQ(picture.At(1.49, 1), 12);
  EXPECT_EQ(picture.At(-0.5, 0.5), 11);
  EXPECT_EQ(picture.At(-0.5, 0), 21);
  EXPECT_EQ(picture.At(-0.5, -0.5), 21);
  EXPECT_FALSE(picture.At(-0.5, -1.0));  // row 2, past the last row
  EXPECT_FALSE(picture.At(-1.51, 1));
  EXPECT_FALSE(picture.At(1.5, 1));
  EXPECT_FALSE(picture.At(-0.5, 1.01));
  EXPECT_FALSE(GreyPicture(2, 2, {1, 2, 3}).At(0, 0));  // a size that does not match is empty
}

TEST(GreyPicture, WholePositionsReadEveryPixelOnceWhateverTheSize) {
  // Each pixel holds its own number; the whole positions inside the picture must read each
  // of them exactly once. On even sides they read what the nearest pixel always gave.
  for (const auto& [width, height] : {std::pair{4, 2}, {5, 3}, {6, 7}, {9, 11}, {16, 15}}) {
    SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
    std::vector<std::uint8_t> levels(static_cast<std::size_t>(width * height));
    for (std::size_t i = 0; i < levels.size(); ++i) levels[i] = static_cast<std::uint8_t>(i);
    const GreyPicture picture(width, height, levels);
    std::vector<int> reads(levels.size(), 0);
    for (int y = -height; y <= height; ++y) {
      for (int x = -width; x <= width; ++x) {
        const std::optional<std::uint8_t> grey = picture.At(x, y);
        if (!grey) continue;
        ++reads[*grey];
        if (width % 2 == 0 && height % 2 == 0) {
          const auto column = static_cast<int>(std::nearbyint(x + width / 2.0));
          const auto row = static_cast<int>(std::nearbyint(height / 2.0 - y));
          EXPECT_EQ(*grey, levels[static_cast<std::size_t>(row * width + column)]) << x << "," << y;
        }
      }
    }
    EXPECT_EQ(reads, std::vector<int>(levels.size(), 1));
  }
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
