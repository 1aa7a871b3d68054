/*
 * Pins down the bounds rules of the fixed-size containers, the capacities of the tables built from
 * them, and the helpers that fill, reset or query those tables. The table tests write slots
 * directly, call one helper and read the slots back, so a shifted limit shows up as a failed
 * comparison. Each test builds its own objects and shares no state with the others, so they can
 * run in any order.
 */
#include "core/site_model.h"

#include <gtest/gtest.h>

namespace umbrane {
namespace {

TEST(BoundedArray, ReadsOutsideGiveZeroAndWritesOutsideAreSkipped) {
  BoundedArray<float, 3> values;
  EXPECT_TRUE(values.Set(2, 7.5f));
  EXPECT_FALSE(values.Set(3, 1.0f));
  EXPECT_FALSE(values.Set(-1, 1.0f));
  EXPECT_EQ(values[2], 7.5f);
  EXPECT_EQ(values[3], 0.0f);
  EXPECT_EQ(values[-40000], 0.0f);

  BoundedArray<std::string, 2> texts;
  EXPECT_EQ(texts[5], "");

  // Four columns by three rows, so the last cell is (3, 2). The two refused writes each break one
  // bound while the other index is valid, which a check on a combined index alone could miss.
  BoundedGrid<float, 4, 3> grid;
  EXPECT_TRUE(grid.Set(3, 2, 1.5f));
  EXPECT_FALSE(grid.Set(4, 0, 9.0f));
  EXPECT_FALSE(grid.Set(0, 3, 9.0f));
  EXPECT_EQ(grid.Get(3, 2), 1.5f);
  EXPECT_EQ(grid.Get(4, 0), 0.0f);
  grid.FillBlock(-5, 99, 1, 1, 2.0f);  // clipped to the grid
  // Columns -5 to 99 shrink to 0 to 3 and the row range is row 1 alone, so both ends of row 1 are
  // filled and row 0 keeps its zero.
  EXPECT_EQ(grid.Get(0, 1), 2.0f);
  EXPECT_EQ(grid.Get(3, 1), 2.0f);
  EXPECT_EQ(grid.Get(0, 0), 0.0f);
}

TEST(SiteModel, DeclaredCapacities) {
  // Each capacity is one more than the highest usable index: 2001 vertex slots are slots 0 to
  // 2000.
  EXPECT_EQ(BuildingTable::kVertexSlots, 2001);
  EXPECT_EQ(BuildingTable::kBuildings, 501);
  EXPECT_EQ(WallTable::kWallLines, 801);
  EXPECT_EQ(decltype(ComputationGrids::gHeightGrid)::kColumns, 331);
  EXPECT_EQ(decltype(ComputationGrids::gHeightGrid)::kRows, 271);
  EXPECT_EQ(decltype(ComputationGrids::gSunLightMesh)::kColumns, 121);
  EXPECT_EQ(decltype(ComputationGrids::gSunLightMesh)::kRows, 101);
  EXPECT_EQ(decltype(ComputationGrids::gHorizonProfile)::kCount, 401);
  EXPECT_EQ(SunTable::kSteps, 301);
}

TEST(SiteModel, MeshPresets) {
  struct Case {
    MeshPreset preset;
    int gridNX, gridNY, centerIX, centerIY, startX, startY, areaNX, areaNY;
  };
  // The area is the middle third of the grid and the centre is half of it: for Small, 324 / 3 =
  // 108 is both the start and the width in x, and 324 / 2 = 162 is the centre.
  const Case cases[] = {
      {MeshPreset::Small, 324, 270, 162, 135, 108, 90, 108, 90},
      {MeshPreset::Middle, 216, 180, 108, 90, 72, 60, 72, 60},
      {MeshPreset::Large, 108, 90, 54, 45, 36, 30, 36, 30},
  };
  for (const Case& c : cases) {
    MeshGeometry mesh;
    mesh.mMeshSize = 1.25f;
    ApplyMeshPreset(mesh, c.preset);
    EXPECT_EQ(mesh.mGridNX, c.gridNX);
    EXPECT_EQ(mesh.mGridNY, c.gridNY);
    EXPECT_EQ(mesh.mCenterIX, c.centerIX);
    EXPECT_EQ(mesh.mCenterIY, c.centerIY);
    EXPECT_EQ(mesh.mAreaStartX, c.startX);
    EXPECT_EQ(mesh.mAreaStartY, c.startY);
    EXPECT_EQ(mesh.mAreaNX, c.areaNX);
    EXPECT_EQ(mesh.mAreaNY, c.areaNY);
    EXPECT_EQ(mesh.mMeshSize, 1.25f) << "the preset leaves the cell size alone";
  }
}

TEST(SiteModel, ResetClearsCountsAndLowSlotsOnly) {
  struct {
    BuildingTable buildings;
    WallTable walls;
  } model;
  // Every slot gets a nonzero value first, so a zero found after the reset can only come from the
  // reset.
  for (int slot = 0; slot <= 2000; ++slot) {
    model.buildings.gTopAreaX.Set(slot, 1.0f);
    model.buildings.gFlatTopAreaY.Set(slot, 2.0f);
    model.buildings.gGoogleBillTopAreaX.Set(slot, 3.0f);
    model.buildings.gGoogleBillTopAreaY.Set(slot, 4.0f);
  }
  for (int line = 0; line <= 800; ++line) {
    model.walls.gSecondWallEdgeX.Set(line, 5.0f);
    model.walls.gWallEdgefotEachTopArea.Set(line, 6);
  }
  for (int b = 0; b <= 500; ++b) {
    model.buildings.gEachTopAreaPointNum.Set(b, 4);
    model.buildings.gFlatTopHeight.Set(b, 30.0f);
  }
  model.buildings.gTopAreaPointTotalNumber = 2001;
  model.buildings.gEachTopAreaNumber = 501;
  model.walls.gWallEdgeNumber = 801;

  ResetBuildingAndWallTables(model.buildings, model.walls);

  EXPECT_EQ(model.buildings.gTopAreaPointTotalNumber, 0);
  EXPECT_EQ(model.buildings.gEachTopAreaNumber, 0);
  EXPECT_EQ(model.walls.gWallEdgeNumber, 0);
  EXPECT_EQ(model.buildings.gTopAreaX[1000], 0.0f);
  EXPECT_EQ(model.buildings.gTopAreaX[1001], 1.0f);
  EXPECT_EQ(model.buildings.gFlatTopAreaY[1000], 0.0f);
  EXPECT_EQ(model.buildings.gFlatTopAreaY[2000], 2.0f);
  EXPECT_EQ(model.walls.gSecondWallEdgeX[400], 0.0f);
  EXPECT_EQ(model.walls.gSecondWallEdgeX[401], 5.0f);
  EXPECT_EQ(model.walls.gWallEdgefotEachTopArea[0], 0);
  EXPECT_EQ(model.walls.gWallEdgefotEachTopArea[800], 6);
  EXPECT_EQ(model.buildings.gEachTopAreaPointNum[200], 0);
  EXPECT_EQ(model.buildings.gEachTopAreaPointNum[201], 4);
  EXPECT_EQ(model.buildings.gFlatTopHeight[200], 0.0f);
  EXPECT_EQ(model.buildings.gFlatTopHeight[500], 30.0f);
  // The main window's plan points stay where they were.
  EXPECT_EQ(model.buildings.gGoogleBillTopAreaX[0], 3.0f);
  EXPECT_EQ(model.buildings.gGoogleBillTopAreaY[2000], 4.0f);
}

TEST(SiteModel, BuildingSlotRangeCheck) {
  BuildingTable table;
  table.gEachTopAreaNumber = 3;
  table.gEachTopAreaStartNum.Set(0, 0);
  table.gEachTopAreaPointNum.Set(0, 5);
  // The last slot used is start + points - 1: 1996 + 6 - 1 = 2001 is one past the end, while the 5
  // points set further down end at 2000.
  table.gEachTopAreaStartNum.Set(1, 1996);
  table.gEachTopAreaPointNum.Set(1, 6);  // would end at slot 2001
  table.gEachTopAreaStartNum.Set(2, 5);
  // The start is valid here, so only the negative point count can make the check fail.
  table.gEachTopAreaPointNum.Set(2, -2);
  EXPECT_TRUE(BuildingSlotsAreValid(table, 0));
  EXPECT_FALSE(BuildingSlotsAreValid(table, 1));
  EXPECT_FALSE(BuildingSlotsAreValid(table, 2));
  EXPECT_FALSE(BuildingSlotsAreValid(table, 3)) << "beyond the building count";
  EXPECT_FALSE(BuildingSlotsAreValid(table, -1));
  table.gEachTopAreaPointNum.Set(1, 5);  // ends exactly at slot 2000
  EXPECT_TRUE(BuildingSlotsAreValid(table, 1));
}

TEST(SiteModel, BandOfMeanValue) {
  EXPECT_EQ(BandOfMeanValue(10), 0);
  EXPECT_EQ(BandOfMeanValue(1), 9);
  EXPECT_EQ(BandOfMeanValue(0), 10);
  // The band is 10 minus the value, so 12 would give -2; it is held at band 0 instead of becoming
  // a negative index.
  EXPECT_EQ(BandOfMeanValue(12), 0);
}

}  // namespace
}  // namespace umbrane
