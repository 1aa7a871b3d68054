/*
 * Checks the edits that add, reshape and remove roofs whose points lie one roof after another in a
 * shared array, a roof's run ending with a copy of its first point. A typical test fills the
 * tables through the fixtures, runs an edit and compares counts, start slots, points, heights and
 * wall owners with values worked out by hand. Wall lines name their roof by index, so removing a
 * roof must renumber them together with the building table. Many tests therefore finish with
 * BrokenRule over both tables.
 */
#include "obliqueedit/tables/roof_point_edits.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "building_table_fixtures.h"
#include "obliqueedit/tables/roof_outline.h"
#include "obliqueedit/geometry/wall_line_edits.h"

namespace umbrane {
namespace {

using testing::AppendBuilding;
using testing::Outline;
using Points = std::vector<std::pair<float, float>>;

constexpr VertexPair kImage = VertexPair::Image;

Points PointsOf(const BuildingTable& buildings, int k) { return testing::PointsOf(buildings, k, kImage); }

// Empty when both tables keep their rules (the building table's own, and every wall line
// naming an existing roof); else the first broken rule.
std::string BrokenRule(const BuildingTable& buildings, const WallTable& walls) {
  // The building table goes first because the owner check below relies on its roof count.
  const std::string broken = testing::BrokenRule(buildings, kImage);
  if (!broken.empty()) return broken;
  // Checked before the loop, which uses this count to index the wall arrays. A count equal to
  // kWallLines is a full table and still passes.
  if (walls.gWallEdgeNumber < 0 || walls.gWallEdgeNumber > WallTable::kWallLines) return "wall count out of range";
  for (int w = 0; w < walls.gWallEdgeNumber; ++w) {
    const int owner = walls.gWallEdgefotEachTopArea[w];
    // Owners count from 0: with two roofs only 0 and 1 pass, and 2 is already broken.
    if (owner < 0 || owner >= buildings.gEachTopAreaNumber) return "wall line " + std::to_string(w) + " names no roof";
  }
  return "";
}

// Keeps storage order, so comparing the result also shows that the surviving wall lines were not
// reordered.
std::vector<int> OwnersOf(const WallTable& walls) {
  std::vector<int> owners;
  for (int w = 0; w < walls.gWallEdgeNumber; ++w) owners.push_back(walls.gWallEdgefotEachTopArea[w]);
  return owners;
}

// The first end's y serves as a tag telling wall lines apart, since an owner index changes when
// roofs move down.
std::vector<float> TopYsOf(const WallTable& walls) {
  std::vector<float> ys;
  for (int w = 0; w < walls.gWallEdgeNumber; ++w) ys.push_back(walls.gFirstWallEdgeY[w]);
  return ys;
}

// Four corners take five stored points, because the last repeats the first. The triangle below
// takes four in the same way.
Outline Rectangle(float x, float y) { return {{x, y}, {x + 10, y}, {x + 10, y + 10}, {x, y + 10}, {x, y}}; }
Outline Triangle(float x, float y) { return {{x, y}, {x + 10, y}, {x, y + 10}, {x, y}}; }

// Three roofs of 5, 4 and 5 stored points with heights 11, 22 and 33 m.
BuildingTable ThreeRoofs() {
  // The starts come out as 0, 5 and 9 with a total of 14; the slot numbers in the tests below
  // follow from these.
  BuildingTable buildings;
  AppendBuilding(buildings, Rectangle(0, 0), 11.0f, kImage);
  AppendBuilding(buildings, Triangle(100, 0), 22.0f, kImage);
  AppendBuilding(buildings, Rectangle(200, 0), 33.0f, kImage);
  return buildings;
}

TEST(RoofOutline, AFullOutlineStillClosesIntoItsLastSlot) {
  RoofOutlineDraft outline;
  for (int i = 0; i < 100; ++i) EXPECT_TRUE(AddRoofOutlinePoint(outline, static_cast<float>(i), i % 2 ? 5.0f : 0.0f));
  // The draft takes 100 points by hand; the 101st is refused and the count stays, which leaves
  // room for the closing copy.
  EXPECT_FALSE(AddRoofOutlinePoint(outline, 500, 500));
  EXPECT_EQ(outline.mLineCount, 100);

  BuildingTable buildings;
  AppendBuilding(buildings, Triangle(-50, -50), 10.0f, kImage);
  EXPECT_EQ(CloseRoofOutline(buildings, outline), TableChange::Done);
  EXPECT_EQ(outline.mLineCount, 0);
  ASSERT_EQ(buildings.gEachTopAreaNumber, 2);
  // The triangle fills slots 0 to 3, so the new roof starts at 4. Its 100 points and the closing
  // copy make 101, and 4 + 101 gives the total of 105.
  EXPECT_EQ(buildings.gEachTopAreaStartNum[1], 4);
  EXPECT_EQ(buildings.gEachTopAreaPointNum[1], 101);
  EXPECT_EQ(buildings.gEachClosedTopAreaSTS[1], 1);
  EXPECT_EQ(buildings.gTopAreaPointTotalNumber, 105);
  // Point 99 is the last one added by hand; its index is odd, hence y = 5. Point 100 is the copy
  // of point 0.
  EXPECT_EQ(PointsOf(buildings, 1)[99], std::make_pair(99.0f, 5.0f));
  EXPECT_EQ(PointsOf(buildings, 1)[100], std::make_pair(0.0f, 0.0f));
  EXPECT_EQ(testing::BrokenRule(buildings, kImage), "");
}

TEST(RoofOutline, ACommittedTriangleStartsAtThePreviousTotalWithoutAHeight) {
  BuildingTable buildings = ThreeRoofs();
  buildings.gFlatTopHeight.Set(3, 7.0f);  // left over from a removed roof
  RoofOutlineDraft outline;
  // The triangle brings its own closing copy, so four points are committed as they stand, from
  // slot 5 + 4 + 5 = 14.
  for (const auto& [x, y] : Triangle(300, 0)) AddRoofOutlinePoint(outline, x, y);
  EXPECT_EQ(CommitRoofPolyline(buildings, outline), TableChange::Done);
  EXPECT_EQ(buildings.gEachTopAreaStartNum[3], 14);
  EXPECT_EQ(buildings.gEachTopAreaPointNum[3], 4);
  // The old 7.0 shows that the commit writes no height: a new roof shows whatever its slot held
  // until a height is set.
  EXPECT_EQ(buildings.gFlatTopHeight[3], 7.0f);
  EXPECT_EQ(outline.mLineCount, 4);  // the caller empties it
  EXPECT_EQ(testing::BrokenRule(buildings, kImage), "");
}

TEST(RoofOutline, AnOutlineThatDoesNotFitIsRefusedWholeAndDropped) {
  BuildingTable fullOfRoofs;
  // With three points a roof, 501 roofs take 1503 slots, fewer than the 1998 points filled below,
  // so here it is the roof count that refuses the outline.
  for (int k = 0; k < BuildingTable::kBuildings; ++k) AppendBuilding(fullOfRoofs, {{0, 0}, {1, 0}, {0, 0}}, 1.0f, kImage);
  ASSERT_EQ(fullOfRoofs.gEachTopAreaNumber, 501);
  BuildingTable fullOfPoints;
  // Three slots short of the 2001 points that fill a table: a closed triangle needs four, and 1998
  // + 4 = 2002 is one too many.
  AppendBuilding(fullOfPoints, Outline(1998, {1, 1}), 1.0f, kImage);

  for (BuildingTable* buildings : {&fullOfRoofs, &fullOfPoints}) {
    const BuildingTable before = *buildings;
    RoofOutlineDraft outline;
    for (const auto& [x, y] : Triangle(0, 0)) AddRoofOutlinePoint(outline, x, y);
    // Drops the triangle's own closing copy, as CloseRoofOutline adds one itself.
    outline.mLineCount = 3;
    EXPECT_EQ(CloseRoofOutline(*buildings, outline), TableChange::TableFull);
    EXPECT_EQ(outline.mLineCount, 0);
    EXPECT_EQ(buildings->gEachTopAreaNumber, before.gEachTopAreaNumber);
    EXPECT_EQ(buildings->gTopAreaPointTotalNumber, before.gTopAreaPointTotalNumber);
    // Equal counts alone would not reveal points written before the refusal, so the stored x
    // values are compared too.
    EXPECT_TRUE(buildings->gTopAreaX == before.gTopAreaX);
  }
  EXPECT_EQ(std::string(kBuildingTableFullMessage), "最大建物数に達しました。");
}

TEST(RoofPointEdits, InsertionShiftsLaterRoofsAndKeepsTheClosingCopy) {
  BuildingTable buildings = ThreeRoofs();
  const Points second = PointsOf(buildings, 1);
  // On the closing edge of roof 0: the new vertex goes just before the copy.
  EXPECT_EQ(InsertRoofPoint(buildings, 0, 4, 0, 5), TableChange::Done);
  EXPECT_EQ(PointsOf(buildings, 0), (Points{{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 5}, {0, 0}}));
  // One slot more in roof 0 moves both later starts up by one, 5 to 6 and 9 to 10, and their
  // points must move with them.
  EXPECT_EQ(buildings.gEachTopAreaStartNum[1], 6);
  EXPECT_EQ(buildings.gEachTopAreaStartNum[2], 10);
  EXPECT_EQ(buildings.gTopAreaPointTotalNumber, 15);
  EXPECT_EQ(PointsOf(buildings, 1), second);
  EXPECT_EQ(testing::BrokenRule(buildings, kImage), "");

  EXPECT_EQ(InsertRoofPoint(buildings, -1, 1, 0, 0), TableChange::Unchanged);
  EXPECT_EQ(InsertRoofPoint(buildings, 0, 0, 0, 0), TableChange::Unchanged);  // the start slot ends no edge

  BuildingTable full;
  AppendBuilding(full, Outline(2001, {2, 2}), 1.0f, kImage);
  // A full point array refuses the insertion before anything shifts, so both counts below keep
  // 2001.
  EXPECT_EQ(InsertRoofPoint(full, 0, 5, 3, 3), TableChange::TableFull);
  EXPECT_EQ(full.gTopAreaPointTotalNumber, 2001);
  EXPECT_EQ(full.gEachTopAreaPointNum[0], 2001);
}

TEST(RoofPointEdits, DeletingAVertexKeepsTheRoofWhileItHasMoreThanThreePoints) {
  BuildingTable buildings = ThreeRoofs();
  WallTable walls;
  // The arguments are the first end's x and y, the second end's x and y, and the index of the
  // owning roof.
  AddWallEdge(walls, 0, 0, 0, -20, 0);
  // The first vertex: the second becomes the first and renews the closing copy.
  EXPECT_EQ(DeleteRoofPoint(buildings, walls, 0, 0), 1);
  // Slot 0 held (0, 0) and its copy stood in slot 4. Without renewing the copy, the outline would
  // still end at the deleted corner.
  EXPECT_EQ(PointsOf(buildings, 0), (Points{{10, 0}, {10, 10}, {0, 10}, {10, 0}}));
  EXPECT_EQ(buildings.gEachTopAreaStartNum[1], 4);
  EXPECT_EQ(buildings.gTopAreaPointTotalNumber, 13);
  EXPECT_EQ(walls.gWallEdgeNumber, 1);  // wall lines hold coordinates: none moves
  EXPECT_EQ(BrokenRule(buildings, walls), "");

  // The result is 1 when only the vertex went, 0 when the whole roof went and -1 when nothing
  // changed.
  EXPECT_EQ(DeleteRoofPoint(buildings, walls, -1, 0), -1);
  EXPECT_EQ(DeleteRoofPoint(buildings, walls, 0, 4), -1);  // a slot of the next roof
  EXPECT_EQ(buildings.gTopAreaPointTotalNumber, 13);
}

TEST(RoofPointEdits, ATriangleLosingAVertexGoesWithAllItsWallLinesAndHeight) {
  BuildingTable buildings = ThreeRoofs();
  WallTable walls;
  // Owners are mixed on purpose, and the last two lines both belong to the triangle: a removal
  // that steps on after closing a gap would skip the second of them.
  AddWallEdge(walls, 0, 20, 0, 0, 2);    // roof 2
  AddWallEdge(walls, 100, 10, 100, 0, 1);  // the triangle's three wall lines
  AddWallEdge(walls, 0, 11, 0, 1, 0);      // roof 0
  AddWallEdge(walls, 100, 12, 100, 2, 1);
  AddWallEdge(walls, 100, 13, 100, 3, 1);

  // The point is named by its slot in the shared array: roof 1 holds 5 to 8, so 6 is its second
  // vertex. Four stored points less one could not enclose an area, so the roof goes.
  EXPECT_EQ(DeleteRoofPoint(buildings, walls, 1, 6), 0);
  EXPECT_EQ(buildings.gEachTopAreaNumber, 2);
  EXPECT_EQ(buildings.gTopAreaPointTotalNumber, 10);
  EXPECT_EQ(buildings.gEachTopAreaStartNum[1], 5);
  EXPECT_EQ(buildings.gEachTopAreaPointNum[1], 5);
  // Old roof 2 is now roof 1 and starts at 5, the slot the triangle left; its height must come
  // along.
  EXPECT_EQ(buildings.gFlatTopHeight[1], 33.0f);
  EXPECT_EQ(PointsOf(buildings, 1), Rectangle(200, 0));
  // The line of old roof 2 now names roof 1, while the line of roof 0 keeps its owner.
  EXPECT_EQ(OwnersOf(walls), (std::vector<int>{1, 0}));
  EXPECT_EQ(TopYsOf(walls), (std::vector<float>{20, 11}));
  EXPECT_EQ(BrokenRule(buildings, walls), "");
}

TEST(RoofPointEdits, RemovingTheOnlyOrTheLastRoofByDeletion) {
  BuildingTable only;
  AppendBuilding(only, Triangle(0, 0), 5.0f, kImage);
  WallTable walls;
  AddWallEdge(walls, 0, 10, 0, 0, 0);
  AddWallEdge(walls, 0, 10, 0, 0, 4);  // names no roof: goes with the rest
  EXPECT_EQ(DeleteRoofPoint(only, walls, 0, 1), 0);
  EXPECT_EQ(only.gEachTopAreaNumber, 0);
  EXPECT_EQ(only.gTopAreaPointTotalNumber, 0);
  EXPECT_EQ(walls.gWallEdgeNumber, 0);

  BuildingTable buildings;
  AppendBuilding(buildings, Rectangle(0, 0), 1.0f, kImage);
  AppendBuilding(buildings, Triangle(50, 0), 2.0f, kImage);
  WallTable lastWalls;
  AddWallEdge(lastWalls, 0, 10, 0, 0, 0);
  AddWallEdge(lastWalls, 50, 10, 50, 0, 1);
  // The last roof has no successor to move down, so the tables only shrink: 9 points less 4 leaves
  // 5.
  EXPECT_EQ(DeleteRoofPoint(buildings, lastWalls, 1, 6), 0);
  EXPECT_EQ(buildings.gEachTopAreaNumber, 1);
  EXPECT_EQ(buildings.gTopAreaPointTotalNumber, 5);
  EXPECT_EQ(OwnersOf(lastWalls), (std::vector<int>{0}));
  EXPECT_EQ(BrokenRule(buildings, lastWalls), "");
}

TEST(RoofPointEdits, ARoofReadWithFewerThanFourPointsIsRemovedWithThePointsItHolds) {
  BuildingTable buildings;
  AppendBuilding(buildings, {{0, 0}, {10, 0}, {0, 0}}, 1.0f, kImage);  // as a file may hold it
  AppendBuilding(buildings, Rectangle(50, 0), 2.0f, kImage);
  WallTable walls;
  // The slots freed are the three the roof really holds, not the four of a triangle: 8 - 3 = 5.
  // Freeing four would eat into the next roof.
  EXPECT_EQ(DeleteRoofPoint(buildings, walls, 0, 1), 0);
  EXPECT_EQ(buildings.gEachTopAreaNumber, 1);
  EXPECT_EQ(buildings.gTopAreaPointTotalNumber, 5);
  EXPECT_EQ(PointsOf(buildings, 0), Rectangle(50, 0));
  EXPECT_EQ(buildings.gFlatTopHeight[0], 2.0f);
  EXPECT_EQ(BrokenRule(buildings, walls), "");
}

TEST(RoofPointEdits, DeletingAVertexWithItsWallLineRemovesExactlyThatLine) {
  BuildingTable buildings = ThreeRoofs();
  WallTable walls;
  AddWallEdge(walls, 10, 10, 10, 0, 0);
  AddWallEdge(walls, 10, 0, 10, -10, 0);
  AddWallEdge(walls, 0, 10, 0, 0, 0);
  EXPECT_EQ(DeleteRoofPointAndWall(buildings, walls, 0, 1, 1), 1);
  // The tops were 10, 0 and 10; the missing 0 shows that the middle line went.
  EXPECT_EQ(TopYsOf(walls), (std::vector<float>{10, 10}));
  EXPECT_EQ(PointsOf(buildings, 0), (Points{{0, 0}, {10, 10}, {0, 10}, {0, 0}}));

  // Without a selection nothing changes, the wall line included.
  EXPECT_EQ(DeleteRoofPointAndWall(buildings, walls, -1, 1, 0), -1);
  EXPECT_EQ(walls.gWallEdgeNumber, 2);

  // The roof goes, and its other wall lines with it.
  EXPECT_EQ(DeleteRoofPointAndWall(buildings, walls, 0, 1, 0), 0);
  EXPECT_EQ(walls.gWallEdgeNumber, 0);
  // The first call had left roof 0 with four stored points, so losing another vertex removed it.
  EXPECT_EQ(buildings.gEachTopAreaNumber, 2);
  EXPECT_EQ(BrokenRule(buildings, walls), "");
}

TEST(RemoveOneTopArea, TheOnlyRoofLeavesNothing) {
  BuildingTable buildings;
  AppendBuilding(buildings, Rectangle(0, 0), 1.0f, kImage);
  WallTable walls;
  AddWallEdge(walls, 0, 10, 0, 0, 0);
  EXPECT_EQ(RemoveOneTopArea(buildings, walls, 0), TableChange::Done);
  EXPECT_EQ(buildings.gEachTopAreaNumber, 0);
  EXPECT_EQ(buildings.gTopAreaPointTotalNumber, 0);
  EXPECT_EQ(walls.gWallEdgeNumber, 0);
}

TEST(RemoveOneTopArea, TheLastRoofFreesItsSlotsForTheNextCommit) {
  BuildingTable buildings;
  AppendBuilding(buildings, Rectangle(0, 0), 1.0f, kImage);
  // Eight corners and the closing copy fill slots 5 to 13, right before the roof to be removed.
  AppendBuilding(buildings, {{50, 0}, {60, 0}, {65, 5}, {60, 10}, {55, 12}, {50, 10}, {45, 8}, {45, 4}, {50, 0}},
                 2.0f, kImage);
  AppendBuilding(buildings, Rectangle(100, 0), 3.0f, kImage);
  const Points second = PointsOf(buildings, 1);
  WallTable walls;
  EXPECT_EQ(RemoveOneTopArea(buildings, walls, 2), TableChange::Done);
  EXPECT_EQ(buildings.gTopAreaPointTotalNumber, 14);
  RoofOutlineDraft outline;
  for (const auto& [x, y] : Triangle(200, 0)) AddRoofOutlinePoint(outline, x, y);
  CommitRoofPolyline(buildings, outline);
  // The commit starts at the lowered total, 5 + 9 = 14. A total left at 19 would leave a gap, and
  // a lower one would overwrite the second roof, which the next check compares.
  EXPECT_EQ(buildings.gEachTopAreaStartNum[2], 14);
  EXPECT_EQ(PointsOf(buildings, 1), second);
  EXPECT_EQ(BrokenRule(buildings, walls), "");
}

TEST(RemoveOneTopArea, LaterRoofsMoveDownWithTheirHeightsAndWallLines) {
  BuildingTable buildings = ThreeRoofs();
  // Marks roof 2 as open, unlike the others, so the test can see its state move down with it.
  buildings.gEachClosedTopAreaSTS.Set(2, 0);
  WallTable walls;
  AddWallEdge(walls, 200, 10, 200, 0, 2);
  AddWallEdge(walls, 0, 10, 0, 0, 0);
  AddWallEdge(walls, 100, 10, 100, 0, 1);
  AddWallEdge(walls, 5, 10, 5, 0, 0);
  AddWallEdge(walls, 7, 10, 7, 0, 0);
  const BuildingTable before = buildings;

  EXPECT_EQ(RemoveOneTopArea(buildings, walls, 0), TableChange::Done);
  EXPECT_EQ(buildings.gEachTopAreaNumber, 2);
  EXPECT_EQ(buildings.gEachTopAreaPointNum[0], 4);
  EXPECT_EQ(buildings.gEachTopAreaPointNum[1], 5);
  EXPECT_EQ(buildings.gEachClosedTopAreaSTS[0], 1);
  EXPECT_EQ(buildings.gEachClosedTopAreaSTS[1], 0);
  EXPECT_EQ(buildings.gFlatTopHeight[0], 22.0f);
  EXPECT_EQ(buildings.gFlatTopHeight[1], 33.0f);
  EXPECT_EQ(buildings.gEachTopAreaStartNum[1], 4);
  EXPECT_EQ(PointsOf(buildings, 0), Triangle(100, 0));
  EXPECT_EQ(OwnersOf(walls), (std::vector<int>{1, 0}));
  EXPECT_EQ(TopYsOf(walls), (std::vector<float>{10, 10}));
  // Both surviving lines have a top y of 10, so x tells which one comes first.
  EXPECT_EQ(walls.gFirstWallEdgeX[0], 200.0f);
  // The plan pairs are derived later; the removal leaves them.
  EXPECT_TRUE(buildings.gFlatTopAreaX == before.gFlatTopAreaX);
  EXPECT_TRUE(buildings.gGoogleBillTopAreaX == before.gGoogleBillTopAreaX);
}

TEST(RemoveOneTopArea, NoValidSelectionChangesNothing) {
  WallTable walls;
  AddWallEdge(walls, 0, 10, 0, 0, 0);
  BuildingTable none;
  EXPECT_EQ(RemoveOneTopArea(none, walls, 0), TableChange::Unchanged);
  BuildingTable buildings = ThreeRoofs();
  // -1 stands for no selection, 3 is the first index past the three roofs, and 500 is the last
  // slot of the 501 a table has, inside the arrays but holding no roof.
  for (int selection : {-1, 3, 500}) {
    EXPECT_EQ(RemoveOneTopArea(buildings, walls, selection), TableChange::Unchanged) << selection;
    EXPECT_EQ(buildings.gEachTopAreaNumber, 3);
    EXPECT_EQ(walls.gWallEdgeNumber, 1);
  }
}

}  // namespace
}  // namespace umbrane
