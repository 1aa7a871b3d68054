// The wall seed, the wall region's borders and the wall edges, on small fixtures.

#include <gtest/gtest.h>

#include "autotrace/one_click_extraction.h"
#include "autotrace/testing/synthetic_scene.h"

namespace umbrane {
namespace {

using testing::SceneCanvas;

// A picture under a window whose cell (u, v) is photo (u - 250, v - 195).
class WallSteps : public ::testing::Test {
 protected:
  WallSteps() : canvas(600, 500, 80) {}
  void SetCell(int u, int v, int grey) { canvas.Set(u - 250, v - 195, static_cast<std::uint8_t>(grey)); }
  void SetRun(int firstU, int v, const std::vector<int>& greys) {
    for (std::size_t i = 0; i < greys.size(); ++i) SetCell(firstU + static_cast<int>(i), v, greys[i]);
  }
  void Use(std::vector<RoofCorner> corners, int roofGrey = 210) {
    picture = canvas.Picture();
    extractor.SetPicture(&picture);
    extractor.SetClickPoint(0, 0);
    extractor.state().corners = std::move(corners);
    extractor.state().mRoofGray = static_cast<std::int16_t>(roofGrey);
  }
  static std::vector<int> Repeat(int grey, int count) { return std::vector<int>(static_cast<std::size_t>(count), grey); }
  static std::vector<int> Join(std::vector<int> a, const std::vector<int>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  }

  SceneCanvas canvas;
  GreyPicture picture;
  RingTables tables;
  OneClickExtractor extractor{tables};
};

TEST_F(WallSteps, ASeedNeedsElevenEqualGreysInsideTheWindow) {
  // The lowest corner (250, 200): the box is columns 230..270, rows 199 down to 180.
  struct Case {
    const char* name;
    std::vector<int> row199;
    int grey;
    int seedU;
  };
  const std::vector<Case> cases = {
      {"ten equal", Repeat(165, 10), 0, -1},
      {"eleven equal", Repeat(165, 11), 165, 240},
      {"ten after another grey of the window", Join({170}, Repeat(165, 10)), 0, -1},
      {"eleven after another grey of the window", Join({170}, Repeat(165, 11)), 165, 241},
      {"a run resumes after an out-of-window pixel", Join(Join(Repeat(165, 5), {80}), Repeat(165, 10)), 165, 245},
      {"the window's ends are excluded", Join(Repeat(150, 15), Repeat(180, 15)), 0, -1},
      {"the second window after the first", Repeat(91, 11), 91, 240},
      {"the second window's lower end is excluded", Repeat(90, 15), 0, -1},
  };
  for (const Case& c : cases) {
    SetRun(230, 199, Repeat(80, 41));
    SetRun(230, 199, c.row199);
    Use({RoofCorner{{250, 200}, 0, false}});
    int u = -1, v = -1;
    EXPECT_EQ(extractor.FindWallSeedBelowRoof(u, v), c.grey) << c.name;
    EXPECT_EQ(u, c.seedU) << c.name;
    if (c.seedU >= 0) {
      EXPECT_EQ(v, 199) << c.name;
    }
  }
}

TEST_F(WallSteps, TheBoxIsCutAtTheWindowsSideMargins) {
  // A corner at u = 10: the box starts at column 2, so a run over columns 0..10 is 9 long.
  SetRun(0, 199, Repeat(165, 11));
  Use({RoofCorner{{10, 200}, 0, false}});
  int u = -1, v = -1;
  EXPECT_EQ(extractor.FindWallSeedBelowRoof(u, v), 0);
  SetRun(0, 199, Repeat(165, 13));
  Use({RoofCorner{{10, 200}, 0, false}});
  EXPECT_EQ(extractor.FindWallSeedBelowRoof(u, v), 165);
  EXPECT_EQ(u, 12);
  // At u = 490 the box ends at column 498.
  SetRun(480, 150, Repeat(165, 21));
  Use({RoofCorner{{490, 151}, 0, false}});
  u = -1;
  EXPECT_EQ(extractor.FindWallSeedBelowRoof(u, v), 165);
  EXPECT_EQ(u, 480 + 10);
  SetRun(480, 150, Join(Repeat(80, 9), Repeat(165, 12)));
  Use({RoofCorner{{490, 151}, 0, false}});
  EXPECT_EQ(extractor.FindWallSeedBelowRoof(u, v), 0);
}

TEST_F(WallSteps, AFirstWindowRunAnywhereBeatsANearerSecondWindowRun) {
  SetRun(230, 199, Repeat(120, 41));
  SetRun(250, 181, Repeat(165, 11));
  Use({RoofCorner{{250, 200}, 0, false}, RoofCorner{{300, 200}, 0, false}});
  int u = -1, v = -1;
  EXPECT_EQ(extractor.FindWallSeedBelowRoof(u, v), 165);
  EXPECT_EQ(u, 260);
  EXPECT_EQ(v, 181);
}

TEST_F(WallSteps, WithoutAnUnflaggedCornerOrRowsBelowThereIsNoSeed) {
  SetRun(230, 199, Repeat(165, 41));
  Use({RoofCorner{{250, 200}, 0, true}});
  int u = -1, v = -1;
  EXPECT_EQ(extractor.FindWallSeedBelowRoof(u, v), 0);
  EXPECT_EQ(u, 0);
  EXPECT_EQ(v, 0);
  Use({RoofCorner{{250, 2}, 0, false}});
  u = v = -1;
  EXPECT_EQ(extractor.FindWallSeedBelowRoof(u, v), 0);
  EXPECT_EQ(u, -1);  // nothing searched, nothing written
}

TEST_F(WallSteps, BordersAreStoredRightThenLeftUpwardThenDownward) {
  for (int v = 150; v <= 170; ++v) {
    SetRun(240, v, Join(Join({145}, Repeat(165, 19)), {185}));  // both ends exactly +-20
  }
  SetRun(230, 165, Repeat(80, 41));
  SetCell(250, 165, 165);  // a row one pixel wide
  SetRun(251, 160, Repeat(165, 250));  // the seed row's run reaches the window's right edge
  Use({});
  extractor.state().mWallGray = 165;
  const int count = extractor.TraceWallRegionEdges(250, 160);
  const std::vector<WindowPoint>& border = extractor.state().wallBorder;
  ASSERT_EQ(count, static_cast<int>(border.size()));
  ASSERT_EQ(count, 2 * 21 - 1);
  EXPECT_EQ(border[0], (WindowPoint{260, 161}));
  EXPECT_EQ(border[1], (WindowPoint{240, 161}));
  EXPECT_EQ(border[8], (WindowPoint{250, 165}));
  EXPECT_EQ(border[9], (WindowPoint{250, 165}));
  // The downward phase starts at the seed row, which stores only its left border; its next
  // centre comes from the right border the upward phase left (260), so the phase goes on
  // down to row 150.
  EXPECT_EQ(border[20], (WindowPoint{240, 160}));
  EXPECT_EQ(border[21], (WindowPoint{260, 159}));
  EXPECT_EQ(border.back(), (WindowPoint{240, 150}));
  const PixelClassMap& map = extractor.state().classes;
  EXPECT_EQ(map.Class(260, 161), kTraced);
  EXPECT_EQ(map.Class(250, 160), kUnmarked);
}

class WallEdges : public ::testing::Test {
 protected:
  void BorderLine(int u, int topV, int footV) {
    for (int v = topV; v >= footV; --v) {
      extractor.state().classes.SetClass(u, v, kTraced);
      ++borderCount;
    }
  }
  RingTables tables;
  OneClickExtractor extractor{tables};
  int borderCount = 0;
};

TEST_F(WallEdges, TheLongestEdgeFromAnUnflaggedCornerBecomesTheWallLine) {
  extractor.SetClickPoint(0, 0);
  extractor.state().corners = {RoofCorner{{100, 200}, 0, false}, RoofCorner{{120, 200}, 0, true},
                               RoofCorner{{140, 200}, 0, false}, RoofCorner{{141, 200}, 0, false}};
  BorderLine(100, 199, 170);  // 30 rows below the first corner
  BorderLine(120, 199, 100);  // under the flagged corner: never followed
  BorderLine(140, 199, 150);  // under two corners: the first takes it
  extractor.TraceWallEdgesFromRoofVertices(borderCount);
  const std::vector<WallCandidate>& candidates = extractor.state().wallCandidates;
  ASSERT_EQ(candidates.size(), 2u);
  EXPECT_EQ(candidates[0].top, (WindowPoint{100, 200}));
  EXPECT_EQ(candidates[0].foot, (WindowPoint{100, 170}));
  EXPECT_EQ(candidates[0].length, 30);
  EXPECT_EQ(candidates[1].top, (WindowPoint{140, 200}));
  EXPECT_EQ(candidates[1].length, 50);
  EXPECT_EQ(extractor.state().classes.Class(120, 150), kTraced);
  const std::optional<WallLine> line = extractor.LongestWallLine();
  ASSERT_TRUE(line);
  EXPECT_EQ(line->top, (PhotoPoint{-110, 5}));
  EXPECT_EQ(line->foot, (PhotoPoint{-110, -45}));
}

TEST_F(WallEdges, OfEqualLengthsTheEarlierWinsAndTheBorderCountBoundsTheSteps) {
  extractor.SetClickPoint(0, 0);
  extractor.state().corners = {RoofCorner{{100, 200}, 0, false}, RoofCorner{{140, 200}, 0, false}};
  BorderLine(100, 199, 180);
  BorderLine(140, 199, 180);
  extractor.TraceWallEdgesFromRoofVertices(20);  // 20 steps reach the foot of either edge
  ASSERT_EQ(extractor.state().wallCandidates.size(), 2u);
  EXPECT_EQ(extractor.state().wallCandidates[1].foot, (WindowPoint{140, 180}));
  EXPECT_EQ(extractor.LongestWallLine()->top, (PhotoPoint{-150, 5}));
  // Without border pixels nothing is found, and earlier candidates are gone.
  extractor.state().classes.ClearClasses();
  extractor.TraceWallEdgesFromRoofVertices(0);
  EXPECT_TRUE(extractor.state().wallCandidates.empty());
  EXPECT_FALSE(extractor.LongestWallLine());
}

}  // namespace
}  // namespace umbrane
