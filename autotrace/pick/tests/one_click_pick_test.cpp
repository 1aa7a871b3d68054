// The pick sequence: hit test, room check, roof commit, wall append, height and edits.

#include "autotrace/pick/one_click_pick.h"

#include <gtest/gtest.h>

#include "autotrace/testing/synthetic_scene.h"

namespace umbrane {
namespace {

using testing::DrawBoxBuilding;
using testing::SceneCanvas;

// Gives canned answers and records what the pick asked, so a test can check the arguments passed
// on as well as that a question was not asked at all.
class FakeEditor : public OneClickPickHost {
 public:
  int FindRoofAt(double x, double y) override {
    lastHit = {x, y};
    return storedRoofAtClick;
  }
  std::optional<double> WallLineHeight(float topY, float footY) override {
    heightAskedFor = {topY, footY};
    return height;
  }
  // Index 0 is already a hit, so the default -1 is what lets the pick go on to the extraction.
  int storedRoofAtClick = -1;
  std::optional<double> height = 12.25;
  std::pair<double, double> lastHit;
  std::optional<std::pair<float, float>> heightAskedFor;
};

class Pick : public ::testing::Test {
 protected:
  // The extractor is given the address of the member, so a test that assigns a new image to
  // picture changes what the next Run reads without another SetPicture.
  Pick() : canvas(700, 600, testing::kGroundGrey) {
    DrawBoxBuilding(canvas, -100, 0, 100, 80, 50);
    picture = canvas.Picture();
    extractor.SetPicture(&picture);
  }
  // The default click (0, 40) is the middle of the drawn rectangle. The tables keep their contents
  // between calls, so presets and earlier commits carry over.
  PickOutcome Run(double cx = 0, double cy = 40) {
    return RunOneClickPick(extractor, model.buildings, model.walls, cx, cy, editor);
  }

  SceneCanvas canvas;
  GreyPicture picture;
  // Members are constructed in declaration order, so the tables must stand before the extractor
  // that is built from them.
  RingTables tables;
  OneClickExtractor extractor{tables};
  struct { BuildingTable buildings; WallTable walls; } model;  // the editor's line tables
  FakeEditor editor;
};

TEST_F(Pick, ARoofAndItsWallLineAreCommittedAsIfDrawn) {
  const PickOutcome outcome = Run();
  ASSERT_EQ(outcome.result, PickResult::Extracted);
  const BuildingTable& b = model.buildings;
  const std::vector<PhotoPoint>& outline = outcome.extraction.outline;
  EXPECT_EQ(outcome.newRoof, 0);
  EXPECT_EQ(b.gEachTopAreaNumber, 1);
  EXPECT_EQ(b.gEachTopAreaStartNum[0], 0);
  // The stored count includes the closing copy of the first corner, since the outline already ends
  // with it.
  EXPECT_EQ(b.gEachTopAreaPointNum[0], static_cast<int>(outline.size()));
  EXPECT_EQ(b.gEachClosedTopAreaSTS[0], 1);
  EXPECT_EQ(b.gTopAreaPointTotalNumber, static_cast<int>(outline.size()));
  for (std::size_t i = 0; i < outline.size(); ++i) {
    EXPECT_EQ(b.gTopAreaX[static_cast<int>(i)], outline[i].x);
    EXPECT_EQ(b.gTopAreaY[static_cast<int>(i)], outline[i].y);
  }
  const WallTable& w = model.walls;
  // Stops the test if no line was appended, because the checks below read row 0 and dereference
  // the optional wall.
  ASSERT_EQ(w.gWallEdgeNumber, 1);
  EXPECT_EQ(outcome.newWallLine, 0);
  EXPECT_EQ(w.gWallEdgefotEachTopArea[0], 0);
  EXPECT_EQ(w.gFirstWallEdgeY[0], outcome.extraction.wall->top.y);
  EXPECT_EQ(w.gSecondWallEdgeY[0], outcome.extraction.wall->foot.y);
  ASSERT_TRUE(editor.heightAskedFor);
  EXPECT_EQ(editor.heightAskedFor->first, w.gFirstWallEdgeY[0]);
  EXPECT_EQ(editor.heightAskedFor->second, w.gSecondWallEdgeY[0]);
  EXPECT_EQ(outcome.height, 12.25);
  // The roof is one edit, and the wall line together with its height is the other.
  EXPECT_EQ(outcome.edits, 2);
}

TEST_F(Pick, AClickInsideAStoredRoofChangesNothing) {
  editor.storedRoofAtClick = 0;
  const PickOutcome outcome = Run(3.5, 41);
  EXPECT_EQ(outcome.result, PickResult::InsideStoredRoof);
  EXPECT_EQ(editor.lastHit, (std::pair<double, double>{3.5, 41}));
  EXPECT_EQ(model.buildings.gEachTopAreaNumber, 0);
  EXPECT_EQ(outcome.edits, 0);
  EXPECT_FALSE(outcome.extraction.entered);
}

TEST_F(Pick, AGreyAwayFromThePeakExtractsNothing) {
  const PickOutcome outcome = Run(0, -200);  // on the ground
  EXPECT_EQ(outcome.result, PickResult::GreyMismatch);
  EXPECT_EQ(model.buildings.gEachTopAreaNumber, 0);
  EXPECT_FALSE(outcome.extraction.roofGrey);
}

TEST_F(Pick, AFullBuildingTableRefusesTheRoofAndSeeksNoWall) {
  model.buildings.gEachTopAreaNumber = BuildingTable::kBuildings;
  EXPECT_EQ(Run().result, PickResult::NoRoom);
  EXPECT_EQ(model.walls.gWallEdgeNumber, 0);
  // Three buildings leave room for another, so now only the vertex slots can refuse: four are
  // free, while even a four-corner roof needs five with its closing point.
  model.buildings.gEachTopAreaNumber = 3;
  model.buildings.gTopAreaPointTotalNumber = BuildingTable::kVertexSlots - 4;
  const PickOutcome outcome = Run();
  EXPECT_EQ(outcome.result, PickResult::NoRoom);
  EXPECT_TRUE(outcome.extraction.outline.empty());
  EXPECT_EQ(model.buildings.gEachTopAreaNumber, 3);
  EXPECT_EQ(model.buildings.gTopAreaPointTotalNumber, BuildingTable::kVertexSlots - 4);
  EXPECT_EQ(outcome.edits, 0);
}

TEST_F(Pick, AFullWallTableKeepsTheRoofWithoutWallLineOrHeight) {
  // A full wall table costs only the wall line and its height; the roof commit stands and counts
  // as the single edit.
  model.walls.gWallEdgeNumber = WallTable::kWallLines;
  const PickOutcome outcome = Run();
  EXPECT_EQ(outcome.result, PickResult::Extracted);
  EXPECT_EQ(model.buildings.gEachTopAreaNumber, 1);
  EXPECT_EQ(model.walls.gWallEdgeNumber, WallTable::kWallLines);
  EXPECT_FALSE(outcome.extraction.wall);
  EXPECT_FALSE(editor.heightAskedFor);
  EXPECT_FALSE(outcome.height);
  EXPECT_EQ(outcome.edits, 1);
}

TEST_F(Pick, NoWallLineMeansNoHeightFromAnEarlierWall) {
  SceneCanvas noWall(700, 600, testing::kGroundGrey);
  // With the wall in the ground's grey there is none to find, yet the editor would still answer
  // 12.25, so an empty height shows that it was not asked.
  DrawBoxBuilding(noWall, -100, 0, 100, 80, 50, testing::kGroundGrey);
  picture = noWall.Picture();
  const PickOutcome outcome = Run();
  EXPECT_EQ(outcome.result, PickResult::Extracted);
  EXPECT_FALSE(outcome.height);
  EXPECT_FALSE(editor.heightAskedFor);
  EXPECT_EQ(outcome.edits, 1);
}

TEST_F(Pick, NoUsableOutlineCommitsNothing) {
  SceneCanvas lone(700, 600, testing::kGroundGrey);
  // The box supplies enough pixels of grey 210 for the click to pass the grey check, while the
  // single pixel of that grey at the click is too small a region to give an outline.
  lone.FillBox(-200, -100, -150, -50, 210);
  lone.Set(0, 40, 210);
  picture = lone.Picture();
  const PickOutcome outcome = Run();
  EXPECT_EQ(outcome.result, PickResult::NoOutline);
  EXPECT_EQ(model.buildings.gEachTopAreaNumber, 0);
  EXPECT_EQ(outcome.newRoof, -1);
}

TEST(PickResultNames, AreTheRunnersWords) {
  EXPECT_STREQ(PickResultName(PickResult::Extracted), "extracted");
  EXPECT_STREQ(PickResultName(PickResult::InsideStoredRoof), "inside_stored_roof");
  EXPECT_STREQ(PickResultName(PickResult::GreyMismatch), "grey_mismatch");
  EXPECT_STREQ(PickResultName(PickResult::NoOutline), "no_outline");
  EXPECT_STREQ(PickResultName(PickResult::NoRoom), "no_room");
}

}  // namespace
}  // namespace umbrane
