/*
 * Drags vertices with a painter that records its calls as text, then compares those calls and the
 * stored coordinates. The drag and the painter work in pixels while the table keeps metres, so at
 * scale 2 a drop at x 30 is stored as 15. Call order matters, because an XOR figure disappears
 * only when it is drawn again in the same place.
 */
#include "buildings/vertex_drag.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "building_table_fixtures.h"
#include "recording_drag_painter.h"

namespace umbrane {
namespace {

using testing::AppendBuilding;
using testing::BrokenRule;

using testing::RecordingPainter;

constexpr float kScale = 2.0f;
// The main window's plan view edits the site pair.
constexpr VertexPair kSite = VertexPair::Site;

TEST(DragBuildingVertex, FirstVertexMovesTheClosingCopyAndRedrawsBothEdges) {
  BuildingTable table;
  AppendBuilding(table, {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}});
  RecordingPainter painter;
  DragBuildingVertex(table, kSite, 0, 0, -4, -6, kScale, painter);

  // The recorder sorts the ends of each line, so the text does not show the drawing direction. The
  // corner box is measured after the move and therefore reaches to -4 and -6.
  const std::vector<std::string> expected{
      "xor", "erase corners",
      // erase at the old place: edge to the second vertex, circle, edge from the last real vertex
      "line (0,0)-(20,0)", "circle (0,0) r2", "line (0,0)-(0,20)",
      // draw at the new place
      "line (-4,-6)-(20,0)", "circle (-4,-6) r2", "line (-4,-6)-(0,20)",
      "corners x-4..20 y-6..20", "copy"};
  EXPECT_EQ(painter.calls, expected);
  EXPECT_EQ(table.gGoogleBillTopAreaX[0], -2.0f);
  EXPECT_EQ(table.gGoogleBillTopAreaY[0], -3.0f);
  EXPECT_EQ(table.gGoogleBillTopAreaX[4], -2.0f);
  EXPECT_EQ(table.gGoogleBillTopAreaY[4], -3.0f);
  EXPECT_EQ(BrokenRule(table), "");
}

TEST(DragBuildingVertex, InnerVertexMovesAloneWithItsTwoEdges) {
  BuildingTable table;
  AppendBuilding(table, {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}});
  RecordingPainter painter;
  DragBuildingVertex(table, kSite, 0, 2, 30, 24, kScale, painter);
  const std::vector<std::string> expected{
      "xor", "erase corners",
      "line (20,0)-(20,20)", "circle (20,20) r2", "line (0,20)-(20,20)",
      "line (20,0)-(30,24)", "circle (30,24) r2", "line (0,20)-(30,24)",
      "corners x0..30 y0..24", "copy"};
  EXPECT_EQ(painter.calls, expected);
  EXPECT_EQ(table.gGoogleBillTopAreaX[2], 15.0f);
  EXPECT_EQ(table.gGoogleBillTopAreaY[2], 12.0f);
}

TEST(DragBuildingVertex, LastVertexOfAnOpenOutlineDrawsNothingOfTheNextBuilding) {
  BuildingTable table;
  // Its last point differs from its first, so slot 2 is a plain end with one edge, not a closing
  // copy.
  AppendBuilding(table, {{0, 0}, {10, 0}, {10, 10}});  // open outline read from a file
  AppendBuilding(table, {{50, 50}, {60, 50}, {60, 60}, {50, 50}});
  RecordingPainter painter;
  DragBuildingVertex(table, kSite, 0, 2, 24, 24, kScale, painter);
  // The next building starts at pixel (100, 100), so a line drawn to slot 3 would contain that
  // number.
  for (const std::string& call : painter.calls) {
    EXPECT_EQ(call.find("100"), std::string::npos) << call << " reaches into the next building";
  }
  EXPECT_EQ(table.gGoogleBillTopAreaX[2], 12.0f);
  EXPECT_EQ(table.gGoogleBillTopAreaX[3], 50.0f);
}

TEST(DragBuildingVertex, NoSelectionDrawsAndMovesNothing) {
  BuildingTable table;
  AppendBuilding(table, {{0, 0}, {10, 0}, {10, 10}, {0, 0}});
  RecordingPainter painter;
  // Index 1 is just past the only building.
  DragBuildingVertex(table, kSite, 1, 0, 5, 5, kScale, painter);
  DragBuildingVertex(table, kSite, -1, 0, 5, 5, kScale, painter);
  EXPECT_TRUE(painter.calls.empty());
  EXPECT_EQ(table.gGoogleBillTopAreaX[0], 0.0f);
}

}  // namespace
}  // namespace umbrane
