/*
 * Tests adding and deleting wall lines in a WallTable, whose parallel arrays are packed from index
 * 0 up to gWallEdgeNumber. Deletions must move coordinates and owner indices together, and
 * removing a roof must also renumber the owners behind it. Each test marks its lines with distinct
 * values to follow them as they move.
 */
#include "obliqueedit/geometry/wall_line_edits.h"

#include <gtest/gtest.h>

#include <string>

namespace umbrane {
namespace {

// DeleteWallEdge answers 1 while lines remain, 0 once the table is empty and -1 for an index
// outside the used part, which changes nothing.
TEST(WallLineEdits, DeletionPacksTheTableAndTellsWhetherLinesRemain) {
  WallTable walls;
  for (int w = 0; w < 3; ++w) AddWallEdge(walls, 0, static_cast<float>(w), 0, -1, w);
  EXPECT_EQ(DeleteWallEdge(walls, 2), 1);  // the last: nothing moves
  EXPECT_EQ(walls.gWallEdgeNumber, 2);
  EXPECT_EQ(walls.gFirstWallEdgeY[1], 1.0f);
  EXPECT_EQ(DeleteWallEdge(walls, 0), 1);  // the next-to-last: the last moves into its place
  EXPECT_EQ(walls.gWallEdgeNumber, 1);
  EXPECT_EQ(walls.gFirstWallEdgeY[0], 1.0f);
  EXPECT_EQ(walls.gWallEdgefotEachTopArea[0], 1);
  EXPECT_EQ(DeleteWallEdge(walls, 1), -1);
  EXPECT_EQ(DeleteWallEdge(walls, -1), -1);
  EXPECT_EQ(DeleteWallEdge(walls, 0), 0);  // the only one
  EXPECT_EQ(walls.gWallEdgeNumber, 0);
}

TEST(WallLineEdits, ARemovedRoofTakesEveryLineItOwnsAndLaterOwnersMoveDown) {
  WallTable walls;
  const int owners[] = {2, 1, 0, 1, 3, 1};
  for (int w = 0; w < 6; ++w) AddWallEdge(walls, 0, static_cast<float>(w), 0, -1, owners[w]);
  EXPECT_EQ(DeleteWallsOfRoof(walls, 1), 3);
  ASSERT_EQ(walls.gWallEdgeNumber, 3);
  const float tops[] = {0, 2, 4};
  const int renumbered[] = {1, 0, 2};
  for (int w = 0; w < 3; ++w) {
    EXPECT_EQ(walls.gFirstWallEdgeY[w], tops[w]) << w;
    EXPECT_EQ(walls.gWallEdgefotEachTopArea[w], renumbered[w]) << w;
  }
  EXPECT_EQ(DeleteWallsOfRoof(walls, 7), 0);
  EXPECT_EQ(walls.gWallEdgeNumber, 3);
}

TEST(WallLineEdits, AWallLineTakesTheGivenOwnerUntilTheTableIsFull) {
  WallTable walls;
  EXPECT_TRUE(AddWallEdge(walls, 1, 2, 3, 4, 5));
  EXPECT_EQ(walls.gFirstWallEdgeX[0], 1.0f);
  EXPECT_EQ(walls.gFirstWallEdgeY[0], 2.0f);
  EXPECT_EQ(walls.gSecondWallEdgeX[0], 3.0f);
  EXPECT_EQ(walls.gSecondWallEdgeY[0], 4.0f);
  EXPECT_EQ(walls.gWallEdgefotEachTopArea[0], 5);
  while (walls.gWallEdgeNumber < WallTable::kWallLines) ASSERT_TRUE(AddWallEdge(walls, 0, 0, 0, 0, 0));
  // The table holds 801 lines, so index 800 is the last. The refused 9s must not overwrite it.
  EXPECT_FALSE(AddWallEdge(walls, 9, 9, 9, 9, 0));
  EXPECT_EQ(walls.gWallEdgeNumber, 801);
  EXPECT_EQ(walls.gFirstWallEdgeX[800], 0.0f);
  EXPECT_EQ(std::string(kWallTableFullMessage), "側壁ラインの最大数に達しました。");
}

}  // namespace
}  // namespace umbrane
