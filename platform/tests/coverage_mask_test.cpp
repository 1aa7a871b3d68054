/*
 * Checks which pixels lines, boxes, circles and single pen positions leave in a CoverageMask. A
 * test gives a new mask its clip rectangle, draws into it and reads the result back as a count, as
 * single pixels or as a whole set. Comparing whole sets keeps the checks independent of the order
 * in which the mask visits its pixels.
 */
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "platform/coverage_mask.h"

namespace umbrane {
namespace {

using PixelSet = std::set<std::pair<int, int>>;

PixelSet Covered(const CoverageMask& mask) {
  PixelSet pixels;
  mask.ForEachCovered([&](int x, int y) { pixels.insert({x, y}); });
  return pixels;
}

// Spans -50 to 149 on both axes, so the shapes drawn with it lie well inside and clipping cannot
// alter their counts.
const QRect kClip(-50, -50, 200, 200);

TEST(CoverageMask, LinesCoverTheSamePixelsFromEitherEnd) {
  // One end point per octant and the axis and diagonal directions between them.
  const QPoint centre(20, 20);
  const QPoint ends[] = {{37, 25}, {25, 37}, {15, 37}, {3, 25}, {3, 15}, {15, 3},
                         {25, 3},  {37, 15}, {37, 20}, {20, 37}, {3, 20}, {20, 3},
                         {33, 33}, {7, 7},   {7, 33},  {33, 7}};
  for (int width : {1, 2, 3, 5}) {
    for (const QPoint& end : ends) {
      CoverageMask forward(kClip);
      forward.CoverLine(centre, end, width);
      CoverageMask backward(kClip);
      backward.CoverLine(end, centre, width);
      // A line rounded differently when walked backwards would differ here in a few pixels between
      // the ends, which the two end point checks below would not notice.
      EXPECT_EQ(Covered(forward), Covered(backward))
          << "end " << end.x() << "," << end.y() << " width " << width;
      EXPECT_TRUE(forward.IsCovered(centre.x(), centre.y()));
      EXPECT_TRUE(forward.IsCovered(end.x(), end.y()));
    }
  }
}

TEST(CoverageMask, ThinLineIsOnePixelPerStepWithBothEnds) {
  CoverageMask mask(kClip);
  mask.CoverLine({0, 0}, {10, 4}, 1);
  // The longer axis sets the number of steps: 10 in x and 4 in y give 10 + 1 pixels, both ends
  // counted.
  EXPECT_EQ(mask.CoveredCount(), 11);
  CoverageMask wide(kClip);
  wide.CoverLine({0, 0}, {3, 0}, 2);  // the pen square reaches right and down
  EXPECT_EQ(Covered(wide), (PixelSet{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0},
                                     {0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 1}}));
}

TEST(CoverageMask, DegenerateShapesDrawNothingExceptTheFilledBox) {
  CoverageMask line(kClip);
  // A line whose ends coincide leaves nothing even with a wide pen, while the filled box below
  // includes both corners and so still covers its one pixel.
  line.CoverLine({5, 5}, {5, 5}, 2);
  EXPECT_EQ(line.CoveredCount(), 0);
  CoverageMask box(kClip);
  box.CoverBoxOutline({5, 5}, {5, 5}, 1);
  EXPECT_EQ(box.CoveredCount(), 0);
  CoverageMask circle(kClip);
  circle.CoverCircle({5, 5}, 0, 1);
  EXPECT_EQ(circle.CoveredCount(), 0);
  CoverageMask filled(kClip);
  filled.CoverFilledBox({5, 5}, {5, 5});
  EXPECT_EQ(filled.CoveredCount(), 1);
}

TEST(CoverageMask, BoxesCountCornersOnce) {
  CoverageMask outline(kClip);
  outline.CoverBoxOutline({4, 2}, {0, 0}, 1);  // 5 x 3 pixels
  // Two rows of 5 and two columns of 3 make 16, less the 4 corners shared between them: 12. The
  // corners are given in reverse order on purpose.
  EXPECT_EQ(outline.CoveredCount(), 12);
  EXPECT_FALSE(outline.IsCovered(2, 1));
  CoverageMask filled(kClip);
  filled.CoverFilledBox({3, 4}, {1, 1});
  EXPECT_EQ(filled.CoveredCount(), 12);  // 3 x 4, both corners included
}

TEST(CoverageMask, CircleIsSymmetricAboutItsCentre) {
  for (int radius : {1, 2, 7, 20}) {
    CoverageMask mask(kClip);
    mask.CoverCircle({30, 30}, radius, 1);
    const PixelSet pixels = Covered(mask);
    for (const auto& [x, y] : pixels) {
      // Mirrors each pixel in x, in y and across the diagonal through the centre (30, 30). With
      // radius 20, (50, 30) requires (10, 30) and (30, 50).
      EXPECT_TRUE(pixels.count({60 - x, y}) && pixels.count({x, 60 - y}) &&
                  pixels.count({30 + (y - 30), 30 + (x - 30)}))
          << "radius " << radius << " pixel " << x << "," << y;
    }
    EXPECT_TRUE(mask.IsCovered(30 + radius, 30));
    EXPECT_FALSE(mask.IsCovered(30, 30));
  }
}

TEST(CoverageMask, ClipsToTheImageAndSkipsFarParts) {
  const QRect image(0, 0, 10, 10);
  CoverageMask far(image);
  // Of 200 million steps along row 5, just x = 0 to 9 fall inside the image.
  far.CoverLine({-100000000, 5}, {100000000, 5}, 1);
  EXPECT_EQ(far.CoveredCount(), 10);
  CoverageMask outside(image);
  outside.CoverLine({20, 20}, {40, 40}, 3);
  outside.CoverFilledBox({-5, -5}, {-1, -1});
  EXPECT_EQ(outside.CoveredCount(), 0);
  CoverageMask edge(image);
  // A pen of width 2 at (9, 9) reaches to 10 on both axes.
  edge.CoverPen(9, 9, 2);  // only the pixel inside the image
  EXPECT_EQ(edge.CoveredCount(), 1);
}

}  // namespace
}  // namespace umbrane
