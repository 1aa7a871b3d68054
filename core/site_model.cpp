/*
 * Guards, resets and configures the shared site data. Building lookups rest on the counts: a reset
 * sets them to 0, after which the slot check rejects every index. Mesh presets and band numbers
 * are plain mappings that keep no state, while the one shared model is created on first use.
 */
#include "core/site_model.h"

namespace umbrane {

bool BuildingSlotsAreValid(const BuildingTable& table, int building) {
  if (building < 0 || building >= table.gEachTopAreaNumber) return false;
  // The count may itself be damaged and exceed the array, so the index is checked against the
  // array too. Start and point arrays have the same size, so one check serves both.
  if (!table.gEachTopAreaStartNum.Contains(building)) return false;
  const int start = table.gEachTopAreaStartNum[building];
  const int count = table.gEachTopAreaPointNum[building];
  if (start < 0 || count < 0) return false;
  // The sum is formed in int, so two large 16-bit values cannot wrap. Start 1996 with 5 points
  // ends exactly at 2001 and passes; start 1997 fails.
  return start + count <= BuildingTable::kVertexSlots;
}

void ApplyMeshPreset(MeshGeometry& mesh, MeshPreset preset) {
  struct PresetValues {
    std::int16_t gridNX, gridNY, centerIX, centerIY, areaStartX, areaStartY, areaNX, areaNY;
  };
  // The presets scale 3:2:1 and keep the same proportions: the site is at half the grid and the
  // area starts at a third. For Small, the area runs from column 108 to 216, with site column 162
  // in its middle.
  static constexpr PresetValues kSmall{324, 270, 162, 135, 108, 90, 108, 90};
  static constexpr PresetValues kMiddle{216, 180, 108, 90, 72, 60, 72, 60};
  static constexpr PresetValues kLarge{108, 90, 54, 45, 36, 30, 36, 30};

  const PresetValues& v = preset == MeshPreset::Small    ? kSmall
                          : preset == MeshPreset::Middle ? kMiddle
                                                         : kLarge;
  mesh.mGridNX = v.gridNX;
  mesh.mGridNY = v.gridNY;
  mesh.mCenterIX = v.centerIX;
  mesh.mCenterIY = v.centerIY;
  mesh.mAreaStartX = v.areaStartX;
  mesh.mAreaStartY = v.areaStartY;
  mesh.mAreaNX = v.areaNX;
  mesh.mAreaNY = v.areaNY;
}

int BandOfMeanValue(int value) {
  const int band = BandLegend::kLastUsedBand - value;
  // Value 10 gives band 0, 1 gives 9 and 0 gives 10; values above 10 stay in band 0.
  return band < 0 ? 0 : band;
}

SiteModel& TheSiteModel() {
  static SiteModel* const model = new SiteModel();  // lives until the process ends
  return *model;
}

void ResetBuildingAndWallTables(BuildingTable& buildings, WallTable& walls) {
  // Only the low halves are cleared: the counts below make every higher slot unreachable.
  constexpr int kLastClearedVertex = 1000;
  constexpr int kLastClearedWall = 400;
  constexpr int kLastClearedBuilding = 200;

  buildings.gTopAreaX.FillRange(0, kLastClearedVertex, 0.0f);
  buildings.gTopAreaY.FillRange(0, kLastClearedVertex, 0.0f);
  buildings.gFlatTopAreaX.FillRange(0, kLastClearedVertex, 0.0f);
  buildings.gFlatTopAreaY.FillRange(0, kLastClearedVertex, 0.0f);

  walls.gFirstWallEdgeX.FillRange(0, kLastClearedWall, 0.0f);
  walls.gFirstWallEdgeY.FillRange(0, kLastClearedWall, 0.0f);
  walls.gSecondWallEdgeX.FillRange(0, kLastClearedWall, 0.0f);
  walls.gSecondWallEdgeY.FillRange(0, kLastClearedWall, 0.0f);
  walls.gWallEdgefotEachTopArea.FillRange(0, kLastClearedWall, 0);

  buildings.gEachTopAreaStartNum.FillRange(0, kLastClearedBuilding, 0);
  buildings.gEachTopAreaPointNum.FillRange(0, kLastClearedBuilding, 0);
  buildings.gEachClosedTopAreaSTS.FillRange(0, kLastClearedBuilding, 0);
  buildings.gFlatTopHeight.FillRange(0, kLastClearedBuilding, 0.0f);

  // Without these zeros, a building numbered above the cleared range would still be found with its
  // old outline.
  buildings.gTopAreaPointTotalNumber = 0;
  buildings.gEachTopAreaNumber = 0;
  walls.gWallEdgeNumber = 0;
}

}  // namespace umbrane
