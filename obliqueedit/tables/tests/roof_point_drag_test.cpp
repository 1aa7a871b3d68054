/*
 * Checks what a drag step does to the tables and which figures it draws. Most slope view tests go
 * the way a real press does: HitActiveRoofPoint finds the grip, RoofDragFor turns it into a drag,
 * and DragRoofPoint moves the points while a recording painter lists its calls. The exact call
 * order is compared, because a figure is erased by drawing it again at its old place. The flat
 * view and the edit counter are tested at the end.
 */
#include "obliqueedit/tables/roof_point_drag.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "building_table_fixtures.h"
#include "recording_drag_painter.h"
#include "obliqueedit/tables/edit_count.h"
#include "obliqueedit/geometry/wall_line_edits.h"

namespace umbrane {
namespace {

using testing::AppendBuilding;
using Points = std::vector<std::pair<float, float>>;

// The wall line's figures are recorded after "wall colour".
class RecordingPainter : public testing::RecordingPainterOf<RoofDragPainter> {
 public:
  // The marker separates the wall line's figures from the roof's, which begin at "xor".
  void BeginWallDrawing() override { calls.push_back("wall colour"); }
};

// A square with two wall lines down from its vertex (10, 0), and a wall line of roof 1.
struct SquareWithWalls {
  BuildingTable buildings;
  WallTable walls;
  SquareWithWalls() {
    AppendBuilding(buildings, {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}, 10.0f, VertexPair::Image);
    AppendBuilding(buildings, {{50, 50}, {60, 50}, {60, 60}, {50, 50}}, 10.0f, VertexPair::Image);
    AddWallEdge(walls, 10, 0, 10, -20, 0);
    AddWallEdge(walls, 60, 50, 60, -90, 1);
    AddWallEdge(walls, 10, 0, 12, -15, 0);
  }
};

TEST(RoofPointDrag, TheFirstVertexTakesItsClosingCopyAlong) {
  SquareWithWalls s;
  RecordingPainter painter;
  // The press at (1, 1) is about 1.4 pixels from vertex (0, 0), and no wall end is near, so the
  // vertex is gripped alone.
  DragRoofPoint(s.buildings, s.walls, 0, RoofDragFor(HitActiveRoofPoint(s.buildings, s.walls, 0, 1, 1)), -4, 3,
                painter);
  EXPECT_EQ(testing::PointsOf(s.buildings, 0, VertexPair::Image),
            (Points{{-4, 3}, {10, 0}, {10, 10}, {0, 10}, {-4, 3}}));
  // Two edges and a circle at the old place, then the same at the new one. The moved roof alone
  // spans x -4..10 and y 0..10; the ground ends (12, -15) and (10, -20) widen that to 12 and -20.
  const std::vector<std::string> expected{
      "xor", "erase corners",
      "line (0,0)-(10,0)", "circle (0,0) r2", "line (0,0)-(0,10)",
      "line (-4,3)-(10,0)", "circle (-4,3) r2", "line (-4,3)-(0,10)",
      // The marks enclose the roof and the ground ends of its wall lines.
      "corners x-4..12 y-20..10", "copy"};
  EXPECT_EQ(painter.calls, expected);
}

TEST(RoofPointDrag, AnotherVertexMovesAloneAndItsWallTopFollows) {
  SquareWithWalls s;
  const RoofPointHit hit = HitActiveRoofPoint(s.buildings, s.walls, 0, 11, 1);
  ASSERT_EQ(hit.code, RoofPointHit::kVertexAndWall);
  const RoofDrag drag = RoofDragFor(hit);
  EXPECT_EQ(drag.mDragVertex, 1);
  EXPECT_EQ(drag.mDragWallTop, 0);
  EXPECT_EQ(drag.mDragWallFoot, -1);

  RecordingPainter painter;
  DragRoofPoint(s.buildings, s.walls, 0, drag, 14, 2, painter);
  EXPECT_EQ(testing::PointsOf(s.buildings, 0, VertexPair::Image),
            (Points{{0, 0}, {14, 2}, {10, 10}, {0, 10}, {0, 0}}));
  EXPECT_EQ(s.walls.gFirstWallEdgeX[0], 14.0f);
  EXPECT_EQ(s.walls.gFirstWallEdgeY[0], 2.0f);
  // Only the wall line found follows; the other one at the vertex keeps its top end.
  EXPECT_EQ(s.walls.gFirstWallEdgeX[2], 10.0f);
  const std::vector<std::string> expected{
      "wall colour", "line (10,-20)-(10,0)", "circle (10,0) r2", "line (10,-20)-(14,2)", "circle (14,2) r2",
      "xor", "erase corners",
      "line (0,0)-(10,0)", "circle (10,0) r2", "line (10,0)-(10,10)",
      "line (0,0)-(14,2)", "circle (14,2) r2", "line (10,10)-(14,2)",
      "corners x0..14 y-20..10", "copy"};
  EXPECT_EQ(painter.calls, expected);
}

TEST(RoofPointDrag, AGroundEndMovesAloneEvenWhenGrippedAtItsTop) {
  SquareWithWalls s;
  RecordingPainter painter;
  const RoofDrag drag = RoofDragFor(HitActiveRoofPoint(s.buildings, s.walls, 0, 13, -14));
  EXPECT_EQ(drag.mDragWallFoot, 2);
  EXPECT_EQ(drag.mDragVertex, -1);
  DragRoofPoint(s.buildings, s.walls, 0, drag, 30, -40, painter);
  EXPECT_EQ(s.walls.gSecondWallEdgeX[2], 30.0f);
  EXPECT_EQ(s.walls.gSecondWallEdgeY[2], -40.0f);
  EXPECT_EQ(s.walls.gFirstWallEdgeX[2], 10.0f);
  EXPECT_EQ(testing::PointsOf(s.buildings, 0, VertexPair::Image),
            (Points{{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}));
  // With no vertex to move, the roof draws no edges or circles of its own; its corner marks are
  // still renewed, since the moved ground end stretches them to x = 30 and y = -40.
  const std::vector<std::string> expected{
      "wall colour", "line (10,0)-(12,-15)", "circle (12,-15) r2", "line (10,0)-(30,-40)", "circle (30,-40) r2",
      "xor", "erase corners", "corners x0..30 y-40..10", "copy"};
  EXPECT_EQ(painter.calls, expected);

  // A press on the top end of a wall line away from every vertex grips its ground end.
  s.walls.gFirstWallEdgeX.Set(2, 20.0f);
  const RoofDrag atTop = RoofDragFor(HitActiveRoofPoint(s.buildings, s.walls, 0, 20, 0));
  EXPECT_EQ(atTop.mDragWallFoot, 2);
}

TEST(RoofPointDrag, NothingGrippedOrNoSelectionMovesNothing) {
  SquareWithWalls s;
  // Built the same way as s, this serves as the untouched reference.
  const SquareWithWalls before;
  RecordingPainter painter;
  EXPECT_FALSE(RoofDragFor(HitActiveRoofPoint(s.buildings, s.walls, 0, 40, 40)).IsDragging());
  // The drag itself names a valid vertex and wall line, so the missing selection alone has to stop
  // it, before anything is drawn.
  DragRoofPoint(s.buildings, s.walls, -1, RoofDrag{1, 0, -1}, 5, 5, painter);
  EXPECT_TRUE(painter.calls.empty());
  EXPECT_TRUE(s.buildings.gTopAreaX == before.buildings.gTopAreaX);
  EXPECT_TRUE(s.walls.gFirstWallEdgeX == before.walls.gFirstWallEdgeX);
}

TEST(FlatVertexDrag, PlanPointsMoveAtTheViewScaleAndTheImageStays) {
  BuildingTable buildings;
  AppendBuilding(buildings, {{-10, -10}, {10, -10}, {10, 10}, {-10, 10}, {-10, -10}}, 10.0f, VertexPair::Flat);
  const BuildingTable before = buildings;
  RecordingPainter painter;
  // At rate 2 the pixel point (-30, -24) is stored as (-15, -12) metres, in slot 0 and in its
  // closing copy.
  DragFlatVertex(buildings, 0, 0, 2.0f, -30, -24, painter);
  EXPECT_EQ(testing::PointsOf(buildings, 0, VertexPair::Flat),
            (Points{{-15, -12}, {10, -10}, {10, 10}, {-10, 10}, {-15, -12}}));
  EXPECT_TRUE(buildings.gTopAreaX == before.gTopAreaX);
  EXPECT_TRUE(buildings.gGoogleBillTopAreaX == before.gGoogleBillTopAreaX);
  EXPECT_EQ(painter.calls.back(), "copy");
  // The marks come just before the closing "copy" and are in pixels: x from -15 to 10 metres is
  // drawn from -30 to 20.
  EXPECT_EQ(painter.calls[painter.calls.size() - 2], "corners x-30..20 y-24..20");
  DragFlatVertex(buildings, 0, 2, 2.0f, 30, 30, painter);
  EXPECT_EQ(testing::PointsOf(buildings, 0, VertexPair::Flat)[2], std::make_pair(15.0f, 15.0f));
  // Moving slot 2 leaves the closing copy where the first drag put it.
  EXPECT_EQ(testing::PointsOf(buildings, 0, VertexPair::Flat)[4], std::make_pair(-15.0f, -12.0f));
}

TEST(EditCount, CountsUpAndStopsAtTheInt16Limit) {
  std::int16_t count = 0;
  CountEdit(count);
  EXPECT_EQ(count, 1);
  // One below the limit: the next edit reaches 32767, and the one after must stay there rather
  // than wrap to a negative count.
  count = 32766;
  CountEdit(count);
  EXPECT_EQ(count, 32767);
  CountEdit(count);
  EXPECT_EQ(count, 32767);
}

}  // namespace
}  // namespace umbrane
