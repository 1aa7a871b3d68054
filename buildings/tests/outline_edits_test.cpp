/*
 * Runs the outline edits on small hand-built tables: appending, hit testing, inserting and
 * deleting. The outlines lie one after another in a single run of slots, so an edit to one
 * building shifts the slots and start numbers of those behind it. The tests therefore read back
 * neighbours as well as the edited building, and the edits that change the table are mostly
 * followed by a BrokenRule check. Vertex and edge searches report slots of the whole table, not
 * positions within a building.
 */
#include "buildings/outline_edits.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "building_table_fixtures.h"

namespace umbrane {
namespace {

using testing::AppendBuilding;
using testing::BrokenRule;
using testing::PointsOf;
using Points = std::vector<std::pair<float, float>>;

// Pixels per metre. The vertex and edge searches and the insertion are given pixels, so pixel 20
// means 10 m, while the containment and draft start tests are given metres and scale them.
constexpr float kScale = 2.0f;  // zoom step 20
// The main window's plan view edits the site pair.
constexpr VertexPair kSite = VertexPair::Site;

// Three buildings: two rectangles and a triangle between them.
BuildingTable ThreeBuildings() {
  // Slots 0 to 4 hold building 0, 5 to 8 the triangle and 9 to 13 building 2, 14 in all.
  BuildingTable table;
  AppendBuilding(table, {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}, 30.0f);
  AppendBuilding(table, {{20, 0}, {30, 0}, {25, 8}, {20, 0}}, 12.0f);
  AppendBuilding(table, {{40, 0}, {50, 0}, {50, 10}, {40, 10}, {40, 0}}, 7.5f);
  // A status of 0 marks building 2, so that the removal tests can recognise it at index 1.
  table.gEachClosedTopAreaSTS.Set(2, 0);
  return table;
}

TEST(AddRectangleBuilding, StoresCornersInDragOrderClosedAt30Metres) {
  BuildingTable table;
  // The corners run from the press point along x first, then along y to the release point, and
  // back.
  ASSERT_EQ(AddRectangleBuilding(table, kSite, 10, 20, 30, 5), TableChange::Done);
  EXPECT_EQ(PointsOf(table, 0), (Points{{10, 20}, {30, 20}, {30, 5}, {10, 5}, {10, 20}}));
  EXPECT_EQ(table.gEachClosedTopAreaSTS[0], 1);
  EXPECT_EQ(table.gFlatTopHeight[0], 30.0f);

  // The same rectangle dragged from the opposite corner keeps its own starting corner; the ends
  // are not sorted.
  ASSERT_EQ(AddRectangleBuilding(table, kSite, 30, 5, 10, 20), TableChange::Done);
  EXPECT_EQ(PointsOf(table, 1), (Points{{30, 5}, {10, 5}, {10, 20}, {30, 20}, {30, 5}}));
  EXPECT_EQ(table.gEachTopAreaStartNum[1], 5);
  EXPECT_EQ(BrokenRule(table), "");
}

TEST(CommitBuildingPolyline, ThreeClickedPointsAndTheClosingCopyAt10Metres) {
  BuildingTable table = ThreeBuildings();
  RoofOutlineDraft draft;
  // The draft already carries the closing copy as its fourth point, and the commit adds no further
  // one.
  const Points clicked{{1, 1}, {5, 1}, {3, 4}, {1, 1}};
  for (const auto& [x, y] : clicked) {
    draft.mLineX.Set(draft.mLineCount, x);
    draft.mLineY.Set(draft.mLineCount, y);
    ++draft.mLineCount;
  }
  ASSERT_EQ(CommitBuildingPolyline(table, kSite, draft, kNewOutlineHeight), TableChange::Done);
  ASSERT_EQ(table.gEachTopAreaNumber, 4);
  EXPECT_EQ(PointsOf(table, 3), clicked);
  EXPECT_EQ(table.gFlatTopHeight[3], 10.0f);
  EXPECT_EQ(table.gEachClosedTopAreaSTS[3], 1);
  // The commit leaves the draft's count as it was, so emptying the draft is up to the caller.
  EXPECT_EQ(draft.mLineCount, 4);
  EXPECT_EQ(BrokenRule(table), "");
}

TEST(OutlineAppends, AnAppendThatWouldNotFitIsRefusedWhole) {
  BuildingTable fullOfBuildings;
  // Each of these 500 outlines takes 3 slots, and the rectangle brings the total to 1505. That is
  // far below the 2001 slots filled further down, so the next refusal comes from the building
  // limit alone.
  for (int i = 0; i < BuildingTable::kBuildings - 1; ++i) AppendBuilding(fullOfBuildings, {{0, 0}, {1, 0}, {0, 0}});
  ASSERT_EQ(AddRectangleBuilding(fullOfBuildings, kSite, 0, 0, 30, 30), TableChange::Done);  // the 501st fits
  const BuildingTable before = fullOfBuildings;
  EXPECT_EQ(AddRectangleBuilding(fullOfBuildings, kSite, 0, 0, 30, 30), TableChange::TableFull);
  EXPECT_EQ(fullOfBuildings.gEachTopAreaNumber, before.gEachTopAreaNumber);
  EXPECT_EQ(fullOfBuildings.gTopAreaPointTotalNumber, before.gTopAreaPointTotalNumber);

  // 399 rectangles and a triangle use 1999 slots: two are left, too few for a rectangle or
  // a triangle, enough for nothing but an inserted vertex and one more.
  BuildingTable fullOfSlots;
  for (int i = 0; i < 399; ++i) AddRectangleBuilding(fullOfSlots, kSite, 0, 0, 30, 30);
  AppendBuilding(fullOfSlots, {{0, 0}, {1, 0}, {1, 1}, {0, 0}});
  ASSERT_EQ(fullOfSlots.gTopAreaPointTotalNumber, 1999);
  EXPECT_EQ(AddRectangleBuilding(fullOfSlots, kSite, 0, 0, 30, 30), TableChange::TableFull);
  RoofOutlineDraft triangle;
  // Only the count is set, since 4 points do not fit in the 2 slots left, whatever their
  // coordinates.
  triangle.mLineCount = 4;
  EXPECT_EQ(CommitBuildingPolyline(fullOfSlots, kSite, triangle, kNewOutlineHeight), TableChange::TableFull);
  EXPECT_EQ(fullOfSlots.gTopAreaPointTotalNumber, 1999);
  EXPECT_EQ(fullOfSlots.gEachTopAreaNumber, 400);
  EXPECT_EQ(BrokenRule(fullOfSlots), "");

  // Each insertion takes one slot, 1999 to 2000 to 2001, which is the last that fits. Both go in
  // at slot 1, so the second vertex, at 2.5 m, lands before the first, at 5 m.
  ASSERT_EQ(InsertBuildingVertex(fullOfSlots, kSite, 0, 1, 10, 0, kScale), TableChange::Done);
  ASSERT_EQ(InsertBuildingVertex(fullOfSlots, kSite, 0, 1, 5, 0, kScale), TableChange::Done);
  EXPECT_EQ(fullOfSlots.gTopAreaPointTotalNumber, 2001);
  EXPECT_EQ(InsertBuildingVertex(fullOfSlots, kSite, 0, 1, 2, 0, kScale), TableChange::TableFull);
  EXPECT_EQ(fullOfSlots.gTopAreaPointTotalNumber, 2001);
  EXPECT_EQ(BrokenRule(fullOfSlots), "");
}

TEST(IsNearBuildingPolylineStart, NeedsThreePointsAndLessThanFivePixels) {
  RoofOutlineDraft draft;
  draft.mLineCount = 2;  // points (0, 0) and (0, 0): the first point itself does not close
  // The pointer is right on the start point here, so only the point count can turn it down.
  EXPECT_EQ(IsNearBuildingPolylineStart(draft, 0, 0, kScale), 0);
  draft.mLineX.Set(1, 10);
  draft.mLineX.Set(2, 10);
  draft.mLineY.Set(2, 10);
  draft.mLineCount = 3;
  EXPECT_EQ(IsNearBuildingPolylineStart(draft, 2.5f, 0, kScale), 0);   // exactly 5 px
  EXPECT_EQ(IsNearBuildingPolylineStart(draft, 2.45f, 0, kScale), 1);  // 4.9 px
  EXPECT_EQ(IsNearBuildingPolylineStart(draft, 0, -2.45f, kScale), 1);
}

struct ContainmentCase {
  const char* what;
  float x, y;
  std::int16_t expected;
};

// An edge counts from its western end up to, but not including, its eastern end. That is why x 0
// is inside the first square while x 20 is outside the second.
TEST(FindBuildingAt, HalfOpenVerticalCrossingRule) {
  BuildingTable table;
  AppendBuilding(table, {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}});      // 0: square
  AppendBuilding(table, {{5, 5}, {20, 5}, {20, 20}, {5, 20}, {5, 5}});      // 1: overlaps 0
  // 2: the square 100..130 by 0..30 less the notch x 110..130, y 10..20 open to the east.
  AppendBuilding(table, {{100, 0}, {130, 0}, {130, 10}, {110, 10}, {110, 20}, {130, 20}, {130, 30},
                         {100, 30}, {100, 0}});
  AppendBuilding(table, {{200, 0}, {220, 10}, {220, 30}, {200, 30}, {200, 0}});  // 3: slanted bottom

  // A vertical line at x 120 crosses building 2 at y 0, 10, 20 and 30, but at x 105 only at y 0
  // and 30. The slanted edge of building 3 is at y 5 when x is 210, between the two test points at
  // 5.1 and 4.9.
  const ContainmentCase cases[] = {
      {"inside both: the lower index wins", 7, 7, 0},
      {"only in the second", 15, 15, 1},
      {"western side belongs to the building", 0, 5, 0},
      {"eastern side does not", 20, 15, -1},
      {"top edge counts as inside", 3, 10, 0},
      {"bottom edge counts as inside", 3, 0, 0},
      {"concave: four crossings pass it over", 120, 5, -1},
      {"concave: two crossings find it", 105, 15, 2},
      {"just above a slanted bottom edge", 210, 5.1f, 3},
      {"just below it", 210, 4.9f, -1},
      {"nowhere", -50, -50, -1},
  };
  for (const ContainmentCase& c : cases) {
    EXPECT_EQ(FindBuildingAt(table, kSite, c.x, c.y, kScale), c.expected) << c.what;
  }
}

TEST(FindActiveBuildingVertex, LowestSlotWithinSixPixelsOfTheSelection) {
  BuildingTable table = ThreeBuildings();
  // A value no search here would give, so that an untouched output can be told from one set to -1.
  std::int16_t vertex = 77;
  EXPECT_EQ(FindActiveBuildingVertex(table, kSite, -1, 0, 0, kScale, vertex), -1);
  EXPECT_EQ(vertex, 77) << "no selection leaves the slot alone";
  EXPECT_EQ(FindActiveBuildingVertex(table, kSite, 3, 0, 0, kScale, vertex), -1) << "stale selection";
  EXPECT_EQ(vertex, 77);

  // Slots 5 (20, 0) and 6 (30, 0) of building 1 are 20 px apart; a point 5 px from each
  // cannot exist, so move the triangle's apex near its first vertex instead.
  table.gGoogleBillTopAreaX.Set(7, 21.0f);
  table.gGoogleBillTopAreaY.Set(7, 1.0f);
  // In pixels slot 5 is at (40, 0), about 2.2 from the pointer, and slot 7 at (42, 2), 1 away.
  // Both are within reach, and the search stops at the lower slot.
  EXPECT_EQ(FindActiveBuildingVertex(table, kSite, 1, 42, 1, kScale, vertex), 1);
  EXPECT_EQ(vertex, 5) << "slot 5 comes before slot 7 although 7 is nearer";

  // Slot 6 is at pixel (60, 0) and the limit itself is excluded. Unlike a missing selection, a
  // miss on a valid building sets the output to -1.
  EXPECT_EQ(FindActiveBuildingVertex(table, kSite, 1, 66, 0, kScale, vertex), -1) << "exactly 6 px";
  EXPECT_EQ(vertex, -1);
  EXPECT_EQ(FindActiveBuildingVertex(table, kSite, 1, 65.9f, 0, kScale, vertex), 1);
  EXPECT_EQ(vertex, 6);
}

// The result is 1 when the building survives, 0 when it is removed whole and -1 when nothing
// changes. Here (10, 0) becomes the first vertex, so the closing copy has to be rewritten from (0,
// 0) to match.
TEST(DeleteBuildingVertex, FirstVertexRenewsTheClosingCopy) {
  BuildingTable table = ThreeBuildings();
  ASSERT_EQ(DeleteBuildingVertex(table, kSite, 0, 0), 1);
  EXPECT_EQ(PointsOf(table, 0), (Points{{10, 0}, {10, 10}, {0, 10}, {10, 0}}));
  EXPECT_EQ(table.gEachTopAreaStartNum[1], 4);
  EXPECT_EQ(table.gEachTopAreaStartNum[2], 8);
  EXPECT_EQ(table.gTopAreaPointTotalNumber, 13);
  EXPECT_EQ(BrokenRule(table), "");
}

TEST(DeleteBuildingVertex, ATriangleIsRemovedAndLaterBuildingsMoveDown) {
  BuildingTable table = ThreeBuildings();
  const Points last = PointsOf(table, 2);
  // Losing one of its 4 stored points would leave the triangle below the smallest valid outline,
  // so all 4 go and 14 slots become 10.
  ASSERT_EQ(DeleteBuildingVertex(table, kSite, 1, 7), 0);
  ASSERT_EQ(table.gEachTopAreaNumber, 2);
  EXPECT_EQ(table.gTopAreaPointTotalNumber, 10);
  EXPECT_EQ(table.gEachTopAreaStartNum[1], 5);
  EXPECT_EQ(table.gEachTopAreaPointNum[1], 5);
  EXPECT_EQ(table.gFlatTopHeight[1], 7.5f);
  EXPECT_EQ(table.gEachClosedTopAreaSTS[1], 0);
  EXPECT_EQ(PointsOf(table, 1), last);
  EXPECT_EQ(BrokenRule(table), "");
}

TEST(DeleteBuildingVertex, RemovingTheLastOrOnlyBuilding) {
  BuildingTable table = ThreeBuildings();
  // Slot 12 is first the corner (40, 10). After that deletion the building holds slots 9 to 12
  // with its closing copy in 12, and being a triangle now, it is removed whole by the second call.
  ASSERT_EQ(DeleteBuildingVertex(table, kSite, 2, 12), 1);
  ASSERT_EQ(DeleteBuildingVertex(table, kSite, 2, 12), 0);
  EXPECT_EQ(table.gEachTopAreaNumber, 2);
  EXPECT_EQ(table.gTopAreaPointTotalNumber, 9);
  EXPECT_EQ(BrokenRule(table), "");

  BuildingTable single;
  AppendBuilding(single, {{0, 0}, {10, 0}, {5, 5}, {0, 0}});
  ASSERT_EQ(DeleteBuildingVertex(single, kSite, 0, 1), 0);
  EXPECT_EQ(single.gEachTopAreaNumber, 0);
  EXPECT_EQ(single.gTopAreaPointTotalNumber, 0);
}

TEST(DeleteBuildingVertex, NoOrStaleSelectionChangesNothing) {
  BuildingTable table = ThreeBuildings();
  EXPECT_EQ(DeleteBuildingVertex(table, kSite, -1, 0), -1);
  EXPECT_EQ(DeleteBuildingVertex(table, kSite, 3, 14), -1);
  EXPECT_EQ(DeleteBuildingVertex(table, kSite, 0, 9), -1) << "a slot of another building";
  EXPECT_EQ(table.gTopAreaPointTotalNumber, 14);
  EXPECT_EQ(table.gEachTopAreaNumber, 3);
}

TEST(RemoveBuilding, TakesEveryPointTheBuildingHoldsAndMovesTheLaterOnesDown) {
  BuildingTable table = ThreeBuildings();
  const Points last = PointsOf(table, 2);
  ASSERT_EQ(RemoveBuilding(table, kSite, 0), TableChange::Done);
  ASSERT_EQ(table.gEachTopAreaNumber, 2);
  EXPECT_EQ(table.gTopAreaPointTotalNumber, 9);
  EXPECT_EQ(table.gEachTopAreaStartNum[1], 4);
  EXPECT_EQ(table.gFlatTopHeight[0], 12.0f);
  EXPECT_EQ(table.gEachClosedTopAreaSTS[1], 0);
  EXPECT_EQ(PointsOf(table, 1), last);
  EXPECT_EQ(BrokenRule(table), "");
  // With two buildings left, index 2 is just past the end.
  for (int stale : {-1, 2}) EXPECT_EQ(RemoveBuilding(table, kSite, stale), TableChange::Unchanged) << stale;
  EXPECT_EQ(table.gEachTopAreaNumber, 2);
}

TEST(FindBuildingEdgeForNewPoint, PicksEdgesWithinFivePixelsBetweenTheirEnds) {
  // The search returns the slot of the edge's second end, 2 for the edge from slot 1 to slot 2.
  // That is the slot where InsertBuildingVertex puts the new point.
  BuildingTable table = ThreeBuildings();
  float nx = -1, ny = -1;
  // Vertical east side of building 0 (x = 20 px): the point lands on it at the pointer's height.
  EXPECT_EQ(FindBuildingEdgeForNewPoint(table, kSite, 0, 23, 11, kScale, nx, ny), 2);
  EXPECT_EQ(nx, 20.0f);
  EXPECT_EQ(ny, 11.0f);
  // Slanted edge (30, 0)-(25, 8) of building 1 in pixels (60, 0)-(50, 16): at x 55 its height is 8.
  EXPECT_EQ(FindBuildingEdgeForNewPoint(table, kSite, 1, 55, 11, kScale, nx, ny), 7);
  EXPECT_EQ(nx, 55.0f);
  EXPECT_FLOAT_EQ(ny, 8.0f);
  // Level with the bottom edge but beyond its end: not picked.
  nx = ny = -1;
  // The bottom edge ends at pixel 20, so x 60 is past it, and the outputs keep their old values.
  EXPECT_EQ(FindBuildingEdgeForNewPoint(table, kSite, 0, 60, 1, kScale, nx, ny), -1);
  EXPECT_EQ(nx, -1.0f);
  EXPECT_EQ(FindBuildingEdgeForNewPoint(table, kSite, 0, 10, 30, kScale, nx, ny), -1) << "away from every edge";
  EXPECT_EQ(FindBuildingEdgeForNewPoint(table, kSite, 5, 10, 0, kScale, nx, ny), -1) << "stale selection";
}

TEST(InsertBuildingVertex, ShiftsTheRestOfTheBuildingAndEveryLaterOne) {
  BuildingTable table = ThreeBuildings();
  const Points later = PointsOf(table, 2);
  // Pixel (20, 11) is stored as (10, 5.5) in slot 2, and the old slots from 2 on move up by one.
  // Later buildings change only their start numbers, 5 to 6 and 9 to 10.
  ASSERT_EQ(InsertBuildingVertex(table, kSite, 0, 2, 20, 11, kScale), TableChange::Done);
  EXPECT_EQ(PointsOf(table, 0), (Points{{0, 0}, {10, 0}, {10, 5.5f}, {10, 10}, {0, 10}, {0, 0}}));
  EXPECT_EQ(table.gEachTopAreaStartNum[1], 6);
  EXPECT_EQ(table.gEachTopAreaStartNum[2], 10);
  EXPECT_EQ(table.gEachTopAreaPointNum[1], 4);
  EXPECT_EQ(PointsOf(table, 2), later);
  EXPECT_EQ(table.gTopAreaPointTotalNumber, 15);
  EXPECT_EQ(BrokenRule(table), "");

  EXPECT_EQ(InsertBuildingVertex(table, kSite, 3, 2, 0, 0, kScale), TableChange::Unchanged);
  EXPECT_EQ(InsertBuildingVertex(table, kSite, 0, 0, 0, 0, kScale), TableChange::Unchanged)
      << "slot 0 is no edge's second end";
  EXPECT_EQ(table.gTopAreaPointTotalNumber, 15);
}

}  // namespace
}  // namespace umbrane
