#include "lineeditor/hand_over_copy.h"

#include <gtest/gtest.h>

#include "core/testing/building_table_builder.h"

namespace umbrane {
namespace {

using testing::AppendBuilding;
using testing::Outline;

const Outline kSquare = {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}};
const Outline kTriangle = {{20, 0}, {30, 0}, {25, 8}, {20, 0}};
const Outline kLine = {{40, 0}, {50, 0}, {40, 0}};  // three stored points: no roof

TEST(HandOverCopy, PacksTheWholeRoofsFromSlotZeroAndDropsTheRest) {
  BuildingTable editor;
  AppendBuilding(editor, kLine, 3.0f);
  AppendBuilding(editor, kSquare, 12.5f);
  AppendBuilding(editor, kTriangle, 9.0f);
  // A roof whose range runs past the last slot, as a damaged file could leave it.
  editor.gEachTopAreaStartNum.Set(3, 1999);
  editor.gEachTopAreaPointNum.Set(3, 5);
  editor.gEachTopAreaNumber = 4;

  BuildingTable main;
  AppendBuilding(main, {{-5, -5}, {5, -5}, {5, 5}, {-5, -5}}, 30.0f);
  AppendBuilding(main, kSquare, 30.0f);
  AppendBuilding(main, kSquare, 30.0f);

  ASSERT_EQ(CountRoofsToHandOver(editor), 2);
  ASSERT_TRUE(CopyRoofsForHandOver(editor, main));
  EXPECT_EQ(main.gEachTopAreaNumber, 2);
  EXPECT_EQ(main.gTopAreaPointTotalNumber, 9);
  EXPECT_EQ(main.gEachTopAreaStartNum[0], 0);
  EXPECT_EQ(main.gEachTopAreaPointNum[0], 5);
  EXPECT_EQ(main.gEachTopAreaStartNum[1], 5);
  EXPECT_EQ(main.gEachTopAreaPointNum[1], 4);
  EXPECT_FLOAT_EQ(main.gFlatTopHeight[0], 12.5f);
  EXPECT_FLOAT_EQ(main.gFlatTopHeight[1], 9.0f);
  EXPECT_EQ(main.gEachClosedTopAreaSTS[1], 1);
  // The site pair of the triangle's third vertex, from editor slot 3 + 5 + 2.
  EXPECT_FLOAT_EQ(main.gGoogleBillTopAreaX[7], 25.0f);
  EXPECT_FLOAT_EQ(main.gGoogleBillTopAreaY[7], 8.0f);
}

TEST(HandOverCopy, WithoutARoofTheMainWindowKeepsItsBuildings) {
  BuildingTable editor;
  AppendBuilding(editor, kLine);
  BuildingTable main;
  AppendBuilding(main, kSquare, 30.0f);
  const BuildingTable before = main;

  EXPECT_FALSE(CopyRoofsForHandOver(editor, main));
  EXPECT_EQ(main.gEachTopAreaNumber, before.gEachTopAreaNumber);
  EXPECT_EQ(main.gGoogleBillTopAreaX, before.gGoogleBillTopAreaX);
  EXPECT_FALSE(CopyRoofsForHandOver(BuildingTable{}, main));
}

TEST(HandOverCopy, OverlappingRangesNeverOverrunTheMainTable) {
  // Two roofs that each claim almost every slot: only the first fits once packed.
  BuildingTable editor;
  editor.gEachTopAreaNumber = 2;
  for (int roof = 0; roof < 2; ++roof) {
    editor.gEachTopAreaStartNum.Set(roof, 0);
    editor.gEachTopAreaPointNum.Set(roof, 1500);
  }
  BuildingTable main;
  ASSERT_TRUE(CopyRoofsForHandOver(editor, main));
  EXPECT_EQ(main.gEachTopAreaNumber, 1);
  EXPECT_EQ(main.gTopAreaPointTotalNumber, 1500);
}

}  // namespace
}  // namespace umbrane
