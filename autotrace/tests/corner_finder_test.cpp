// Corner finding on hand-made contours, and the outline the roof commit stores.

#include "autotrace/corner_finder.h"

#include <gtest/gtest.h>

#include <cmath>

#include "autotrace/one_click_extraction.h"

namespace umbrane {
namespace {

// The slanted case works out by hand: the chord has slope 0.5, so from (4, 4) the measure follows
// slope -0.5 and meets the chord at (6, 3), a distance of sqrt(4 + 1). Point (8, 4) lies on the
// chord and measures 0.
TEST(FarthestPoint, TheSlantedMeasureRunsAlongTheOppositeSlope) {
  // Chord from (0, 0) towards (10, 5): (4, 4) lies 1.79 px from its line but measures sqrt 5.
  const std::vector<WindowPoint> points = {{0, 0}, {0, 0}, {4, 4}, {8, 4}};
  int k = -1;
  EXPECT_DOUBLE_EQ(FindFarthestPointFromChord(points, 1, 3, 0, 0, 10, 5, k), std::sqrt(5.0));
  EXPECT_EQ(k, 2);
  // Equal distances: the lower index wins; nothing above 0: k stays 0.
  const std::vector<WindowPoint> ties = {{0, 0}, {5, 0}, {5, 3}, {5, -3}, {5, 0}};
  EXPECT_EQ(FindFarthestPointByY(ties, 1, 4, 0, k), 3.0);
  EXPECT_EQ(k, 2);
  EXPECT_EQ(FindFarthestPointByX(ties, 1, 4, 5, k), 0.0);
  EXPECT_EQ(k, 0);
  // Point 3 is 3 away from y = 0, so the 0 shows that equal bounds test no point.
  EXPECT_EQ(FindFarthestPointByY(ties, 3, 3, 0, k), 0.0);  // an empty range
  EXPECT_EQ(k, 0);
}

class Corners : public ::testing::Test {
 protected:
  RingTables tables;
  OneClickExtractor extractor{tables};
};

// The second value of a corner is its whole-number distance from the last unflagged corner, not
// from the row before: (10, 100) holds 4, counted from (6, 100), because (8, 100) is flagged.
// Distances 2 and 4 are flagged, 5 is not. The list ends on (1, 89), one point before the
// contour's last, (0, 90).
TEST_F(Corners, AStraightRunSplitsNearItsFarEndAndTheShortEdgesAreFlagged) {
  // Indexes 1..10 run right along v = 100, 10..30 straight down u = 10, 30..40 back up-left.
  std::vector<WindowPoint>& contour = extractor.state().contour;
  for (int k = 1; k <= 10; ++k) contour.push_back({k, 100});
  for (int k = 11; k <= 30; ++k) contour.push_back({10, 100 - (k - 10)});
  for (int j = 1; j <= 10; ++j) contour.push_back({10 - j, 80 + j});
  extractor.SimplifyRoofContour();
  const std::vector<RoofCorner> expected = {
      {{1, 100}, 0, false},  {{6, 100}, 5, false}, {{8, 100}, 2, true}, {{10, 100}, 4, true},
      {{10, 84}, 16, false}, {{10, 82}, 2, true},  {{10, 80}, 4, true}, {{1, 89}, 10, false},
  };
  EXPECT_EQ(extractor.state().corners, expected);
}

TEST_F(Corners, FewerThanTwoContourPointsGiveNoCorners) {
  extractor.state().contour = {{5, 5}};
  extractor.SimplifyRoofContour();
  EXPECT_TRUE(extractor.state().corners.empty());
  EXPECT_TRUE(extractor.AutoRoofOutline().empty());
}

// Two rules interact here. Closeness to the first corner is judged on the last row even when it is
// flagged, but the closing point then overwrites the last corner kept. In the fourth case (250,
// 199) is 4 px from the first, so (0, 50) disappears although it is far away.
TEST_F(Corners, TheOutlineClosesOnTheFirstCornerAndSkipsFlaggedOnes) {
  extractor.SetClickPoint(0, 0);  // photo = (u - 250, v - 195)
  struct Case {
    const char* name;
    std::vector<RoofCorner> corners;
    std::vector<PhotoPoint> outline;
  };
  const auto corner = [](int u, int v, bool flagged = false) { return RoofCorner{{u, v}, 0, flagged}; };
  const std::vector<Case> cases = {
      {"last 3 px from the first replaces it",
       {corner(250, 195), corner(300, 195), corner(300, 245), corner(250, 245), corner(250, 198)},
       {{0, 0}, {50, 0}, {50, 50}, {0, 50}, {0, 0}}},
      {"last 6 px away is kept",
       {corner(250, 195), corner(300, 195), corner(300, 245), corner(250, 245), corner(250, 201)},
       {{0, 0}, {50, 0}, {50, 50}, {0, 50}, {0, 6}, {0, 0}}},
      {"a flagged corner is left out",
       {corner(250, 195), corner(300, 195), corner(302, 196, true), corner(300, 245), corner(250, 245)},
       {{0, 0}, {50, 0}, {50, 50}, {0, 50}, {0, 0}}},
      {"a flagged last row near the first replaces the last kept corner",
       {corner(250, 195), corner(300, 195), corner(300, 245), corner(250, 245), corner(250, 199, true)},
       {{0, 0}, {50, 0}, {50, 50}, {0, 0}}},
      {"a flagged last row far from the first",
       {corner(250, 195), corner(300, 195), corner(300, 245), corner(250, 245), corner(251, 248, true)},
       {{0, 0}, {50, 0}, {50, 50}, {0, 50}, {0, 0}}},
  };
  for (const Case& c : cases) {
    // Only the corners change between cases; the click point set above stays and fixes the
    // conversion to photo positions.
    extractor.state().corners = c.corners;
    EXPECT_EQ(extractor.AutoRoofOutline(), c.outline) << c.name;
  }
}

}  // namespace
}  // namespace umbrane
