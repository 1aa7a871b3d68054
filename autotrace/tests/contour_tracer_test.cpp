// Contour tracing on hand-placed boundary cells.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <utility>

#include "autotrace/one_click_extraction.h"

namespace umbrane {
namespace {

class ContourTrace : public ::testing::Test {
 protected:
  void Mark(int u, int v) {
    extractor.state().classes.SetClass(u, v, kBoundary);
    cells.push_back(WindowPoint{u, v});
  }
  // The square ring of boundary cells (u0..u1) x (v0..v1).
  void MarkSquare(int u0, int v0, int u1, int v1) {
    for (int u = u0; u <= u1; ++u) {
      Mark(u, v0);
      Mark(u, v1);
    }
    for (int v = v0 + 1; v < v1; ++v) {
      Mark(u0, v);
      Mark(u1, v);
    }
  }
  void Trace() {
    ExtractionState& s = extractor.state();
    s.boundary = cells;
    std::sort(s.boundary.begin(), s.boundary.end(),
              [](WindowPoint a, WindowPoint b) { return std::pair(a.u, a.v) < std::pair(b.u, b.v); });
    extractor.TraceRoofContour(static_cast<int>(s.boundary.size()) + 1);
  }
  static bool HasNoRepeats(const std::vector<WindowPoint>& points) {
    std::set<std::pair<int, int>> seen;
    for (const WindowPoint p : points) {
      if (!seen.insert({p.u, p.v}).second) return false;
    }
    return true;
  }

  RingTables tables;
  OneClickExtractor extractor{tables};
  std::vector<WindowPoint> cells;
};

TEST_F(ContourTrace, AClosedOutlineIsTheForwardWalkWithoutItsStart) {
  MarkSquare(100, 100, 160, 140);
  Trace();
  const ExtractionState& s = extractor.state();
  EXPECT_EQ(s.contour.size(), cells.size() - 1);
  EXPECT_TRUE(s.reverseTrace.empty());
  EXPECT_EQ(s.contour.front(), (WindowPoint{100, 101}));  // up first, from the start
  EXPECT_TRUE(HasNoRepeats(s.contour));
  EXPECT_EQ(std::count(s.contour.begin(), s.contour.end(), WindowPoint{100, 100}), 0);
  for (const WindowPoint p : cells) EXPECT_EQ(s.classes.Class(p.u, p.v), kTraced);
}

TEST_F(ContourTrace, AWalkEndingExactly40PixelsAwayHasNoReverseWalk) {
  // A line up from the start, and one cell beside the start that only a reverse walk takes;
  // that walk then meets the start itself, so its one cell becomes the whole contour.
  for (const int length : {40, 41}) {
    cells.clear();
    extractor.state().classes.ClearBoth();
    for (int v = 100; v <= 100 + length; ++v) Mark(200, v);
    Mark(201, 99);
    Trace();
    const ExtractionState& s = extractor.state();
    if (length == 40) {
      EXPECT_TRUE(s.reverseTrace.empty());
      EXPECT_EQ(s.contour.size(), 40u);
    } else {
      EXPECT_EQ(s.reverseTrace, (std::vector<WindowPoint>{{201, 99}}));
      EXPECT_EQ(s.contour, (std::vector<WindowPoint>{{201, 99}}));
    }
  }
}

TEST_F(ContourTrace, ASpurIsDroppedWhereTheReverseWalkMeetsTheForwardOne) {
  MarkSquare(100, 100, 160, 140);
  for (int v = 141; v <= 200; ++v) Mark(100, v);  // a spur straight up from the top-left corner
  Trace();
  const ExtractionState& s = extractor.state();
  ASSERT_FALSE(s.reverseTrace.empty());
  EXPECT_EQ(s.contour.size(), 2u * (61 + 41) - 4 - 1);  // the square's cells less the start
  EXPECT_TRUE(HasNoRepeats(s.contour));
  EXPECT_TRUE(std::none_of(s.contour.begin(), s.contour.end(), [](WindowPoint p) { return p.v > 140; }));
  // Forward up to the corner where the walks met, then the reverse walk backwards.
  const auto corner = std::find(s.contour.begin(), s.contour.end(), WindowPoint{100, 140});
  ASSERT_NE(corner, s.contour.end());
  EXPECT_TRUE(std::equal(corner + 1, s.contour.end(), s.reverseTrace.rbegin()));
  for (const WindowPoint p : s.reverseTrace) EXPECT_EQ(s.classes.Class(p.u, p.v), kUsed);
}

TEST_F(ContourTrace, AReverseWalkEndingAtTheStartIsTheWholeContour) {
  Mark(100, 100);                                 // the start, the smallest cell
  for (int v = 101; v <= 150; ++v) Mark(100, v);  // forward: straight up, ending 50 away
  for (int u = 101; u <= 110; ++u) Mark(u, 100);  // reverse: a loop right, down and back
  for (int v = 99; v >= 90; --v) Mark(110, v);
  for (int u = 109; u >= 101; --u) Mark(u, 90);
  for (int v = 91; v <= 98; ++v) Mark(101, v);    // ending two rows below the start
  Trace();
  const ExtractionState& s = extractor.state();
  ASSERT_EQ(s.reverseTrace.size(), 37u);
  EXPECT_EQ(s.contour, std::vector<WindowPoint>(s.reverseTrace.rbegin(), s.reverseTrace.rend()));
  EXPECT_EQ(s.contour.front(), (WindowPoint{101, 98}));
}

}  // namespace
}  // namespace umbrane
