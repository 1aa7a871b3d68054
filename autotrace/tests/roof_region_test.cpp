// The roof grey estimate, the region growing and the boundary marks.

#include <gtest/gtest.h>

#include <algorithm>

#include "autotrace/one_click_extraction.h"
#include "autotrace/testing/synthetic_scene.h"

namespace umbrane {
namespace {

using testing::SceneCanvas;

class RoofRegion : public ::testing::Test {
 protected:
  void Pick(const GreyPicture& picture, double cx, double cy) {
    picture_ = picture;
    extractor.SetPicture(&picture_);
    extractor.SetClickPoint(cx, cy);
    extractor.EstimateRoofGrayLevel(cx, cy);
    extractor.GrowRoofRegion(cx, cy);
  }
  // The smallest box holding every cell of the grid with the value.
  static std::array<int, 4> BoxOf(const std::vector<std::uint8_t>& cells, std::uint8_t value) {
    std::array<int, 4> box = {1000, -1, 1000, -1};
    for (int v = 0; v < kWindowRows; ++v) {
      for (int u = 0; u < kWindowColumns; ++u) {
        if (cells[static_cast<std::size_t>(u + kWindowColumns * v)] != value) continue;
        box = {std::min(box[0], u), std::max(box[1], u), std::min(box[2], v), std::max(box[3], v)};
      }
    }
    return box;
  }

  RingTables tables;
  OneClickExtractor extractor{tables};
  GreyPicture picture_;
};

TEST_F(RoofRegion, AFieldCoveringTheWindowFillsTheMarkingLimits) {
  Pick(SceneCanvas(800, 600, 205).Picture(), 0, 0);
  const ExtractionState& s = extractor.state();
  EXPECT_EQ(s.mRoofGray, 205);
  EXPECT_EQ(s.mRegionMinU, 2);
  EXPECT_EQ(s.mRegionMaxU, 495);
  EXPECT_EQ(s.mRegionMinV, 2);
  EXPECT_EQ(s.mRegionMaxV, 385);
  EXPECT_EQ(BoxOf(s.classes.classes(), kRoofRegion), (std::array<int, 4>{2, 495, 2, 385}));
  EXPECT_EQ(BoxOf(s.classes.grown(), 1), (std::array<int, 4>{1, 496, 1, 386}));
  // Every cell of the marking limits is marked: the limits collect the pixels beyond them.
  EXPECT_EQ(std::count(s.classes.classes().begin(), s.classes.classes().end(), kRoofRegion), 494 * 384);
}

TEST_F(RoofRegion, TheEstimateTakesTheMostFrequentLevelNearTheClick) {
  // A roof of 208 with a stripe of 200 through the click: the stripe is the arm, but the
  // scans across it count the roof around it.
  SceneCanvas canvas(800, 600, 60);
  canvas.FillBox(-100, -60, 100, 60, 208);
  canvas.FillBox(-100, -2, 100, 2, 200);
  Pick(canvas.Picture(), 0, 0);
  EXPECT_EQ(extractor.state().mRoofGray, 208);
  // Out of reach of the result window (click grey +-15): 60 is never the roof grey.
  SceneCanvas dark(800, 600, 60);
  dark.FillBox(-3, -3, 3, 3, 90);
  Pick(dark.Picture(), 0, 0);
  EXPECT_EQ(extractor.state().mRoofGray, 90);
}

TEST_F(RoofRegion, TheEstimateCountsEachScanOfEachArmPositionOnce) {
  // A 3 x 3 block of 100 on black, clicked in its middle. The arms test two or three
  // positions each and end on black without scanning there. Every scan counts its 100s,
  // then 21 black samples: once in the upward scans of the right and left arms (three
  // positions), twice in the other scans.
  SceneCanvas canvas(800, 600, 0);
  canvas.FillBox(-1, -1, 1, 1, 100);
  Pick(canvas.Picture(), 0, 0);
  const GrayHistogram& h = extractor.state().mGrayHistogram;
  EXPECT_EQ(h.Count(100), 6 * (1 + 2));
  EXPECT_EQ(h.Count(0), 3 * (21 + 42) + 3 * (42 + 42));
  EXPECT_EQ(extractor.state().mRoofGray, 100);
}

TEST_F(RoofRegion, ALonePixelMarksNoColumnExtentAndGrowsNothing) {
  SceneCanvas canvas(800, 600, 60);
  canvas.Set(0, 0, 210);
  Pick(canvas.Picture(), 0, 0);
  const ExtractionState& s = extractor.state();
  EXPECT_EQ(s.mRegionMaxU, -1);
  EXPECT_EQ(BoxOf(s.classes.grown(), 1)[1], -1);
  EXPECT_EQ(extractor.ExtractRegionBoundary(), 1);
  EXPECT_TRUE(extractor.state().boundary.empty());
}

TEST_F(RoofRegion, ARectangleIsMarkedOneStepInsideWithSpursOnItsHighSides) {
  const int a = 100, b = 140, c = 150, d = 180;
  ExtractionState& s = extractor.state();
  for (int u = a - 1; u <= b + 1; ++u) {
    for (int v = c - 1; v <= d + 1; ++v) s.classes.SetGrown(u, v);
  }
  s.mRegionMinU = a;
  s.mRegionMaxU = b;
  s.mRegionMinV = static_cast<std::int16_t>(c);
  s.mRegionMaxV = static_cast<std::int16_t>(d);
  const int rows = extractor.ExtractRegionBoundary();
  std::vector<WindowPoint> expected;
  for (int u = a; u <= b + 1; ++u) {
    for (int v = c; v <= d + 1; ++v) {
      const bool onRow = (v == c || v == d) && u <= b + 1;
      const bool onColumn = (u == a || u == b) && v <= d + 1;
      if (onRow || onColumn) expected.push_back(WindowPoint{u, v});
    }
  }
  EXPECT_EQ(s.boundary, expected);
  EXPECT_EQ(rows, static_cast<int>(expected.size()) + 1);
  EXPECT_EQ(s.boundary.front(), (WindowPoint{a, c}));
}

TEST_F(RoofRegion, ABoundaryOfManyThousandCellsIsListedWholeAndStartsAtTheSmallestU) {
  // Comb teeth one cell wide: nearly every cell is a boundary cell, far more than the
  // 2999 a fixed list would hold. The trace must start at the first listed cell.
  ExtractionState& s = extractor.state();
  for (int u = 20; u <= 420; u += 2) {
    for (int v = 20; v <= 300; ++v) s.classes.SetGrown(u, v);
  }
  s.mRegionMinU = 20;
  s.mRegionMaxU = 420;
  s.mRegionMinV = 20;
  s.mRegionMaxV = 300;
  const int rows = extractor.ExtractRegionBoundary();
  EXPECT_GT(rows, 20000);
  EXPECT_EQ(s.boundary.front(), (WindowPoint{20, 20}));
  extractor.TraceRoofContour(rows);
  EXPECT_EQ(s.classes.Class(20, 20), kTraced);
  ASSERT_FALSE(s.contour.empty());
  EXPECT_EQ(s.contour.front(), (WindowPoint{20, 21}));
}

}  // namespace
}  // namespace umbrane
