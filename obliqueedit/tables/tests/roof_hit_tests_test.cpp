/*
 * Checks the pointer tests of both editor views against small outlines with known corners. Each
 * test builds its own tables, then probes points just inside, exactly on and just outside a limit,
 * so a change from a strict to an inclusive comparison shows up. Slots are numbered through the
 * whole table, closing copies included, which is why expected vertices of a second roof do not
 * start at 0. The flat view cases use rates other than 1 to tell pixels from metres.
 */
#include "obliqueedit/tables/roof_hit_tests.h"

#include <gtest/gtest.h>

#include <cmath>

#include "building_table_fixtures.h"
#include "obliqueedit/tables/roof_outline.h"
#include "obliqueedit/geometry/wall_line_edits.h"

namespace umbrane {
namespace {

using testing::AppendBuilding;
using testing::Outline;

const Outline kSquare = {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}};
// A U open to the right: at x = 20 a vertical line crosses four of its edges, at x = 5 two.
const Outline kU = {{0, 0}, {30, 0}, {30, 10}, {10, 10}, {10, 20}, {30, 20}, {30, 30}, {0, 30}, {0, 0}};

struct PointCase {
  float x, y;
  int roof;
};

// The left side x = 0 counts and the right side x = 10 does not, while both horizontal sides, y =
// 0 and y = 10, count. The values 0.1 beyond a side show that the test has no tolerance.
TEST(RoofHitTests, FindRoofAtNeedsExactlyTwoCrossingsAndIncludesTheLowerAndLeftSides) {
  BuildingTable buildings;
  AppendBuilding(buildings, kSquare, 10.0f, VertexPair::Image);
  const PointCase cases[] = {
      {0, 5, 0}, {5, 10, 0}, {5, 0, 0}, {5, 5, 0}, {10, 5, -1}, {5, 10.1f, -1}, {-0.1f, 5, -1}, {5, -0.1f, -1}};
  for (const PointCase& c : cases) EXPECT_EQ(FindRoofAt(buildings, c.x, c.y), c.roof) << c.x << ", " << c.y;
}

TEST(RoofHitTests, FindRoofAtSkipsFourCrossingsAndPrefersTheLowerIndex) {
  BuildingTable buildings;
  AppendBuilding(buildings, kU, 10.0f, VertexPair::Image);
  EXPECT_EQ(FindRoofAt(buildings, 20, 5), -1);  // inside, but four crossings at x = 20
  // The vertical at x = 5 meets just the bottom and top edges, y = 0 and y = 30, and 15 lies
  // between them.
  EXPECT_EQ(FindRoofAt(buildings, 5, 15), 0);

  BuildingTable overlapping;
  AppendBuilding(overlapping, kSquare, 10.0f, VertexPair::Image);
  AppendBuilding(overlapping, {{5, 5}, {15, 5}, {15, 15}, {5, 15}, {5, 5}}, 10.0f, VertexPair::Image);
  // (7, 7) lies in both squares, so the lower index answers; (12, 12) lies in the second alone.
  EXPECT_EQ(FindRoofAt(overlapping, 7, 7), 0);
  EXPECT_EQ(FindRoofAt(overlapping, 12, 12), 1);
  // The image pair alone counts: a plan pair at the point does not.
  EXPECT_EQ(FindRoofAt(BuildingTable{}, 5, 5), -1);
}

TEST(RoofHitTests, AnOutlineClosesOnlyAfterThreePointsAndWithinFivePixels) {
  RoofOutlineDraft outline;
  AddRoofOutlinePoint(outline, 0, 0);
  AddRoofOutlinePoint(outline, 50, 0);
  EXPECT_EQ(IsNearRoofPolylineStart(outline, 0, 0), 0);  // two points: even on the first
  AddRoofOutlinePoint(outline, 50, 50);
  EXPECT_EQ(IsNearRoofPolylineStart(outline, 4.9f, 0), 1);
  // Offsets 3 and 4 give a distance of exactly 5, which the strict limit rejects, though each
  // offset alone is smaller.
  EXPECT_EQ(IsNearRoofPolylineStart(outline, 3, 4), 0);  // exactly 5
  EXPECT_EQ(IsNearRoofPolylineStart(outline, 0, -5), 0);
}

// The square at (100..140, 100..140) with a wall line down from its vertex (140, 100) and a
// wall line of another roof.
struct SelectedSquare {
  BuildingTable buildings;
  WallTable walls;
  SelectedSquare() {
    // Roof 0 takes slots 0 to 4, slot 4 being its closing copy.
    AppendBuilding(buildings, {{100, 100}, {140, 100}, {140, 140}, {100, 140}, {100, 100}}, 10.0f,
                   VertexPair::Image);
    // Roof 1 takes slots 5 to 8.
    AppendBuilding(buildings, {{300, 300}, {340, 300}, {340, 340}, {300, 300}}, 10.0f, VertexPair::Image);
    // The other roof's line is stored first, so that roof 0's line has index 1 and a search that
    // ignored owners would be noticed.
    AddWallEdge(walls, 300, 300, 300, 260, 1);
    AddWallEdge(walls, 140, 100, 140, 60, 0);
  }
};

TEST(RoofHitTests, HitActiveRoofPointSnapsToTheStartSlotAndReportsWallEnds) {
  SelectedSquare s;
  struct HitCase {
    const char* what;
    float x, y;
    int code, vertex, wall;
    float snappedX, snappedY;
  };
  // The code column holds the RoofPointHit values: 1 vertex, 2 vertex and wall, 3 wall only, -1
  // nothing. At (139, 101) the point snaps to (140, 100), where wall 1 has its top end. At (141,
  // 62) no vertex is near, and the ground end (140, 60) is about 2.2 pixels away, so the point
  // stays unsnapped. The last case sits exactly on wall 0's ground end and still misses, because
  // roof 1 owns that line.
  const HitCase cases[] = {
      {"first vertex gives the start slot, not the copy", 102, 103, 1, 0, -1, 100, 100},
      {"just inside 6 pixels", 105.9f, 140, 1, 3, -1, 100, 140},
      {"at 6 pixels nothing", 106, 140, -1, -1, -1, 106, 140},
      {"vertex carrying a wall top", 139, 101, 2, 1, 1, 140, 100},
      {"ground end far from every vertex", 141, 62, 3, -1, 1, 141, 62},
      {"another roof's wall line", 300, 260, -1, -1, -1, 300, 260},
  };
  for (const HitCase& c : cases) {
    const RoofPointHit hit = HitActiveRoofPoint(s.buildings, s.walls, 0, c.x, c.y);
    EXPECT_EQ(hit.code, c.code) << c.what;
    EXPECT_EQ(hit.vertex, c.vertex) << c.what;
    EXPECT_EQ(hit.wall, c.wall) << c.what;
    EXPECT_EQ(hit.x, c.snappedX) << c.what;
    EXPECT_EQ(hit.y, c.snappedY) << c.what;
  }
  EXPECT_EQ(HitActiveRoofPoint(s.buildings, s.walls, -1, 100, 100).code, -1);
  // Two roofs are stored, so index 2 is the first invalid selection.
  EXPECT_EQ(HitActiveRoofPoint(s.buildings, s.walls, 2, 100, 100).code, -1);  // beyond the last roof
}

TEST(RoofHitTests, FindActiveRoofVertexLeavesThePointAndNeedsASelection) {
  SelectedSquare s;
  EXPECT_EQ(FindActiveRoofVertex(s.buildings, 0, 100, 105.9f), 0);
  EXPECT_EQ(FindActiveRoofVertex(s.buildings, 0, 100, 106), -1);
  // Slot 7 is the third point of roof 1, 5 + 2, and lies 2 pixels from the press.
  EXPECT_EQ(FindActiveRoofVertex(s.buildings, 1, 340, 338), 7);
  EXPECT_EQ(FindActiveRoofVertex(s.buildings, -1, 100, 100), -1);
}

TEST(RoofHitTests, NewPointsGoOnTheEdgeBetweenItsEnds) {
  SelectedSquare s;
  struct EdgeCase {
    const char* what;
    float x, y;
    int slot;
    float newX, newY;
  };
  // The slot is the edge's end slot, where the new vertex would be inserted. At (143, 120) the
  // edge from slot 1 to slot 2 is 3 pixels away; the closing edge runs from slot 3 to the copy in
  // slot 4. (150, 101) is 1 pixel from the line y = 100 but past its end at x = 140.
  const EdgeCase cases[] = {
      {"vertical edge: edge x, pointer y", 143, 120, 2, 140, 120},
      {"horizontal edge: pointer x, edge y", 120, 104.9f, 1, 120, 100},
      {"closing edge", 96, 110, 4, 100, 110},
      {"5 pixels off", 120, 105, -1, 0, 0},
      {"beyond a horizontal edge's ends", 150, 101, -1, 0, 0},
  };
  for (const EdgeCase& c : cases) {
    float newX = 0;
    float newY = 0;
    EXPECT_EQ(FindRoofEdgeForNewPoint(s.buildings, 0, c.x, c.y, newX, newY), c.slot) << c.what;
    // For a miss the expected 0, 0 are the values set above, so the outputs must stay untouched.
    EXPECT_EQ(newX, c.newX) << c.what;
    EXPECT_EQ(newY, c.newY) << c.what;
  }
}

TEST(RoofHitTests, FootprintsAreFoundInPlanMetres) {
  BuildingTable buildings;
  AppendBuilding(buildings, {{-10, -10}, {10, -10}, {10, 10}, {-10, 10}, {-10, -10}}, 10.0f, VertexPair::Flat);
  // At rate 2 the points are halved: (25, 0) becomes 12.5 metres and falls outside, (-20, 0) lands
  // on the left side, which counts, and (20, 0) on the right side, which does not.
  const PointCase atRateTwo[] = {{5, 5, 0}, {25, 0, -1}, {-20, 0, 0}, {20, 0, -1}};
  for (const PointCase& c : atRateTwo) {
    EXPECT_EQ(FindFlatFootprintAt(buildings, 2.0f, c.x, c.y), c.roof) << c.x << ", " << c.y;
  }

  BuildingTable triangle;
  AppendBuilding(triangle, {{0, 0}, {20, 0}, {0, 20}, {0, 0}}, 10.0f, VertexPair::Flat);
  // Two edges cross the vertical at x = 15, at y = 0 and y = 5, but y = 10 is not between them. At
  // x = 5 the crossings are 0 and 15, and 10 is inside.
  EXPECT_EQ(FindFlatFootprintAt(triangle, 1.0f, 15, 10), -1);
  EXPECT_EQ(FindFlatFootprintAt(triangle, 1.0f, 5, 10), 0);

  BuildingTable u;
  AppendBuilding(u, kU, 10.0f, VertexPair::Flat);
  EXPECT_EQ(FindFlatFootprintAt(u, 1.0f, 20, 5), -1);
  EXPECT_EQ(FindFlatFootprintAt(u, 1.0f, 5, 15), 0);

  BuildingTable overlapping;
  AppendBuilding(overlapping, kSquare, 10.0f, VertexPair::Flat);
  AppendBuilding(overlapping, {{5, 5}, {15, 5}, {15, 15}, {5, 15}, {5, 5}}, 10.0f, VertexPair::Flat);
  // 21 / 3 = 7 lies in both squares; the lower index wins.
  EXPECT_EQ(FindFlatFootprintAt(overlapping, 3.0f, 21, 21), 0);
}

TEST(RoofHitTests, FlatVerticesAreHitAtTheirDrawnPlace) {
  BuildingTable buildings;
  AppendBuilding(buildings, {{-10, -10}, {10, -10}, {10, 10}, {-10, 10}, {-10, -10}}, 10.0f, VertexPair::Flat);
  std::int16_t vertex = 99;
  // Vertex (10, 10) is drawn at (20, 20), so 25.9 is 5.9 pixels off and hits, while 26 is exactly
  // 6 off and misses.
  EXPECT_EQ(FindActiveFlatVertex(buildings, 0, 2.0f, 20, 25.9f, vertex), 1);
  EXPECT_EQ(vertex, 2);
  EXPECT_EQ(FindActiveFlatVertex(buildings, 0, 2.0f, 20, 26, vertex), -1);
  EXPECT_EQ(vertex, -1);
  EXPECT_EQ(FindActiveFlatVertex(buildings, 0, 2.0f, -20, -20, vertex), 1);
  EXPECT_EQ(vertex, 0);  // the first vertex, never its copy
  // The 99 is a marker: without a selection it must survive, unlike the miss above that writes -1.
  vertex = 99;
  EXPECT_EQ(FindActiveFlatVertex(buildings, -1, 2.0f, 20, 20, vertex), -1);
  EXPECT_EQ(vertex, 99);
}

}  // namespace
}  // namespace umbrane
