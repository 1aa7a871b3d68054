// The edits work on the vertex pair they are given: the editor's image view edits the image
// pair and must leave the site pair (the main window's plan) as it was, and the other way
// round.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "building_table_fixtures.h"
#include "buildings/outline_edits.h"
#include "buildings/vertex_drag.h"

namespace umbrane {
namespace {

using testing::AppendBuilding;
using testing::BrokenRule;
using testing::PointsOf;
using Points = std::vector<std::pair<float, float>>;

class SilentPainter : public VertexDragPainter {
 public:
  void BeginXorDrawing() override {}
  void EraseSelectionCorners() override {}
  void Line(float, float, float, float) override {}
  void Circle(float, float, float) override {}
  void MarkSelectionCorners(float, float, float, float) override {}
  void EndXorDrawing() override {}
};

// One square stored in two pairs: image pixels around (100, 100), site metres near the origin.
BuildingTable SquareInTwoPairs() {
  BuildingTable table;
  AppendBuilding(table, {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}, 12.0f, VertexPair::Site);
  for (int slot = 0; slot < table.gTopAreaPointTotalNumber; ++slot) {
    table.gTopAreaX.Set(slot, table.gGoogleBillTopAreaX[slot] * 4 + 100);
    table.gTopAreaY.Set(slot, table.gGoogleBillTopAreaY[slot] * 4 + 100);
  }
  return table;
}

TEST(EditsOnAVertexPair, ImagePairEditsLeaveTheSitePairUntouched) {
  BuildingTable table = SquareInTwoPairs();
  const Points site = PointsOf(table, 0, VertexPair::Site);
  constexpr VertexPair kImage = VertexPair::Image;
  constexpr float kImageScale = 1.0f;  // the image view shows image pixels as they are

  // Hit tests read the image pair: the square lies at 100..140 there, not at 0..10.
  EXPECT_EQ(FindBuildingAt(table, kImage, 120, 120, kImageScale), 0);
  EXPECT_EQ(FindBuildingAt(table, kImage, 5, 5, kImageScale), -1);
  std::int16_t vertex = -1;
  ASSERT_EQ(FindActiveBuildingVertex(table, kImage, 0, 141, 101, kImageScale, vertex), 1);
  EXPECT_EQ(vertex, 1);

  float nx = 0, ny = 0;
  ASSERT_EQ(FindBuildingEdgeForNewPoint(table, kImage, 0, 120, 102, kImageScale, nx, ny), 1);
  ASSERT_EQ(InsertBuildingVertex(table, kImage, 0, 1, nx, ny, kImageScale), TableChange::Done);
  EXPECT_EQ(PointsOf(table, 0, kImage), (Points{{100, 100}, {120, 100}, {140, 100}, {140, 140}, {100, 140}, {100, 100}}));

  SilentPainter painter;
  DragBuildingVertex(table, kImage, 0, 0, 90, 95, kImageScale, painter);
  EXPECT_EQ(PointsOf(table, 0, kImage).front(), (std::pair<float, float>{90, 95}));
  EXPECT_EQ(PointsOf(table, 0, kImage).back(), (std::pair<float, float>{90, 95}));
  EXPECT_EQ(DeleteBuildingVertex(table, kImage, 0, 3), 1);
  EXPECT_EQ(BrokenRule(table, kImage), "");

  // The site pair's slots 0..4 hold the square as it was; only the shared counts moved.
  for (std::size_t i = 0; i < site.size(); ++i) {
    EXPECT_EQ(table.gGoogleBillTopAreaX[static_cast<int>(i)], site[i].first) << "slot " << i;
    EXPECT_EQ(table.gGoogleBillTopAreaY[static_cast<int>(i)], site[i].second) << "slot " << i;
  }
  EXPECT_EQ(table.gFlatTopAreaX[2], 0.0f) << "the flat pair is not written either";
}

TEST(EditsOnAVertexPair, SitePairEditsLeaveTheImagePairUntouched) {
  BuildingTable table = SquareInTwoPairs();
  const Points image = PointsOf(table, 0, VertexPair::Image);
  ASSERT_EQ(AddRectangleBuilding(table, VertexPair::Site, 20, 20, 30, 30), TableChange::Done);
  ASSERT_EQ(InsertBuildingVertex(table, VertexPair::Site, 0, 1, 10, 0, 2.0f), TableChange::Done);
  EXPECT_EQ(PointsOf(table, 0, VertexPair::Site).size(), 6u);
  for (std::size_t i = 0; i < image.size(); ++i) {
    EXPECT_EQ(table.gTopAreaX[static_cast<int>(i)], image[i].first) << "slot " << i;
  }
}

TEST(CommitBuildingPolyline, AnOutlineWithoutAHeightKeepsTheHeightEntry) {
  BuildingTable table;
  table.gFlatTopHeight.Set(0, 17.5f);
  RoofOutlineDraft draft;
  for (const auto& [x, y] : Points{{1, 1}, {50, 1}, {30, 40}, {1, 1}}) {
    draft.mLineX.Set(draft.mLineCount, x);
    draft.mLineY.Set(draft.mLineCount, y);
    ++draft.mLineCount;
  }
  ASSERT_EQ(CommitBuildingPolyline(table, VertexPair::Image, draft, std::nullopt), TableChange::Done);
  EXPECT_EQ(table.gFlatTopHeight[0], 17.5f);
  EXPECT_EQ(PointsOf(table, 0, VertexPair::Image), (Points{{1, 1}, {50, 1}, {30, 40}, {1, 1}}));
  EXPECT_EQ(table.gGoogleBillTopAreaX[1], 0.0f);
  EXPECT_EQ(BrokenRule(table, VertexPair::Image), "");
}

}  // namespace
}  // namespace umbrane
