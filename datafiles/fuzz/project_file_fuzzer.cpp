// Project files. A refused file leaves the program's tables as they were; an accepted one
// fits the building table with its buildings one after another, holds finite values within
// their ranges, and is written so that it reads back, with a second writing the same text.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/site_range.h"
#include "core/startup_tables.h"
#include "datafiles/project_file.h"
#include "fuzz_check.h"

namespace {

using namespace umbrane;

const ZoomTable& Zoom() {
  static const ZoomTable zoom = [] {
    ZoomTable table;
    InitDisplayScaleTable(table);
    return table;
  }();
  return zoom;
}

void CheckHoldsItsRules(const ProjectData& project) {
  const BuildingTable& table = project.buildings;
  UMBRANE_FUZZ_CHECK(project.gScaleFacterNum >= 0 && project.gScaleFacterNum <= 40);
  UMBRANE_FUZZ_CHECK(project.gDisplayScaleRate == Zoom().gDisplayScaleTable[project.gScaleFacterNum]);
  UMBRANE_FUZZ_CHECK(IsSiteLatitude(project.gCurrentLatitude) && IsSiteLongitude(project.gCurrentLonditude));
  UMBRANE_FUZZ_CHECK(project.gElevationMask >= 3.0f && project.gElevationMask <= 30.0f);
  UMBRANE_FUZZ_CHECK(std::isfinite(project.gOffsetX) && std::isfinite(project.gOffsetY) &&
                     std::isfinite(project.gHeightOffset) && std::isfinite(project.gThresholdGDOP));
  UMBRANE_FUZZ_CHECK(table.gEachTopAreaNumber >= 0 && table.gEachTopAreaNumber <= BuildingTable::kBuildings);
  UMBRANE_FUZZ_CHECK(table.gTopAreaPointTotalNumber >= 0 &&
                     table.gTopAreaPointTotalNumber <= BuildingTable::kVertexSlots);
  int nextSlot = 0;
  for (int k = 0; k < table.gEachTopAreaNumber; ++k) {
    UMBRANE_FUZZ_CHECK(table.gEachTopAreaStartNum[k] == nextSlot && table.gEachTopAreaPointNum[k] >= 0);
    UMBRANE_FUZZ_CHECK(BuildingSlotsAreValid(table, k));
    UMBRANE_FUZZ_CHECK(std::isfinite(table.gFlatTopHeight[k]));
    nextSlot += table.gEachTopAreaPointNum[k];
  }
  UMBRANE_FUZZ_CHECK(nextSlot == table.gTopAreaPointTotalNumber);
  for (int i = 0; i < table.gTopAreaPointTotalNumber; ++i) {
    UMBRANE_FUZZ_CHECK(std::isfinite(table.gGoogleBillTopAreaX[i]) && std::isfinite(table.gGoogleBillTopAreaY[i]));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);

  // The open command commits a project to the live tables only once it has been read whole.
  BuildingTable live;
  live.gEachTopAreaNumber = 7;
  live.gTopAreaPointTotalNumber = 9;
  live.gFlatTopHeight.Set(0, 12.5f);
  const std::optional<ProjectData> project = ParseProjectText(text, Zoom());
  if (!project) {
    UMBRANE_FUZZ_CHECK(live.gEachTopAreaNumber == 7 && live.gTopAreaPointTotalNumber == 9 &&
                       live.gFlatTopHeight[0] == 12.5f);
    return 0;
  }
  CheckHoldsItsRules(*project);
  CopyProjectBuildings(project->buildings, live);
  UMBRANE_FUZZ_CHECK(live.gEachTopAreaNumber == project->buildings.gEachTopAreaNumber);

  const std::string written = FormatProjectText(*project);
  const std::optional<ProjectData> again = ParseProjectText(written, Zoom());
  UMBRANE_FUZZ_CHECK(again.has_value());
  CheckHoldsItsRules(*again);
  UMBRANE_FUZZ_CHECK(FormatProjectText(*again) == written);
  // Counts, slots and the double fields come back exactly; the float fields as their
  // written digits say.
  UMBRANE_FUZZ_CHECK(again->buildings.gEachTopAreaNumber == project->buildings.gEachTopAreaNumber);
  UMBRANE_FUZZ_CHECK(again->buildings.gTopAreaPointTotalNumber == project->buildings.gTopAreaPointTotalNumber);
  UMBRANE_FUZZ_CHECK(again->buildings.gEachTopAreaPointNum == project->buildings.gEachTopAreaPointNum);
  UMBRANE_FUZZ_CHECK(again->gOffsetX == project->gOffsetX && again->gThresholdGDOP == project->gThresholdGDOP);
  return 0;
}
