#include "obliqueedit/geometry/flat_zoom_table.h"

#include <algorithm>
#include <cmath>

#include "core/startup_tables.h"

namespace umbrane {

FlatZoomState& TheFlatZoom() {
  static FlatZoomState* const zoom = new FlatZoomState();  // lives until exit
  return *zoom;
}

void InitFlatScaleTable(ZoomTable& flatTable) {
  // The wide steps below the main view's range; float literals give the nearest floats.
  struct WideStep {
    float pixelsPerMetre;
    float barMetres;
    const char* caption;
  };
  static constexpr WideStep kWideSteps[kFlatZoomStepOffset] = {
      {0.01f, 20000.0f, "20Km"}, {0.012f, 20000.0f, "20Km"}, {0.015f, 10000.0f, "10Km"},
      {0.017f, 10000.0f, "10Km"}, {0.02f, 10000.0f, "10Km"},  {0.025f, 10000.0f, "10Km"},
      {0.03f, 5000.0f, "5Km"},    {0.035f, 5000.0f, "5Km"},   {0.04f, 5000.0f, "5Km"},
      {0.05f, 2000.0f, "2Km"},
  };
  for (int step = 0; step < kFlatZoomStepOffset; ++step) {
    flatTable.gDisplayScaleTable.Set(step, kWideSteps[step].pixelsPerMetre);
    flatTable.gPlanScaleBarLength.Set(step, kWideSteps[step].barMetres);
    flatTable.gPlanScaleBarLabel.Set(step, kWideSteps[step].caption);
  }
  // The rest is the main view's table, taken from the one place that writes it.
  ZoomTable mainTable;
  InitDisplayScaleTable(mainTable);
  for (int step = kFlatZoomStepOffset; step < ZoomTable::kSteps; ++step) {
    const int mainStep = step - kFlatZoomStepOffset;
    flatTable.gDisplayScaleTable.Set(step, mainTable.gDisplayScaleTable[mainStep]);
    flatTable.gPlanScaleBarLength.Set(step, mainTable.gPlanScaleBarLength[mainStep]);
    flatTable.gPlanScaleBarLabel.Set(step, mainTable.gPlanScaleBarLabel[mainStep]);
  }
}

int AutoFitFlatScale(const ZoomTable& flatTable, const BuildingTable& buildings) {
  // Starting values far apart: with no vertex the extent is huge and the widest step wins.
  float largest = -999999.0f;
  float smallest = 999999.0f;
  for (int j = 0; j < buildings.gTopAreaPointTotalNumber; ++j) {
    largest = std::max(largest, buildings.gFlatTopAreaX[j]);
    smallest = std::min(smallest, buildings.gFlatTopAreaX[j]);
  }
  const double extent = std::fabs(static_cast<double>(largest) - smallest);
  for (int step = ZoomTable::kSteps - 1; step >= 0; --step) {
    if (3.0 * flatTable.gPlanScaleBarLength[step] > extent) return step;
  }
  return 0;
}

int StepFlatZoom(int step, bool zoomIn) {
  return std::clamp(step + (zoomIn ? 1 : -1), 0, ZoomTable::kSteps - 1);
}

MainZoomAfterHandOver HandOverZoomStep(int flatStep, const ZoomTable& mainTable) {
  MainZoomAfterHandOver zoom;
  zoom.step = std::clamp(flatStep - kFlatZoomStepOffset, 0, ZoomTable::kSteps - 1);
  zoom.scale = mainTable.gDisplayScaleTable[zoom.step];
  return zoom;
}

}  // namespace umbrane
