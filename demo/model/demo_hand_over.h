#pragma once
// The demo's buildings handed to the main window once its last scene has begun: the plan
// footprints (already north-up, so not turned), the roof table and the heights replace the
// main table's buildings, and the main plan view takes the zoom step the demo's plan map is
// drawn at.

#include "core/site_model.h"
#include "demo/model/demo_line_model.h"
#include "obliqueedit/geometry/flat_zoom_table.h"

namespace umbrane {

// The flat-view step whose scale the main plan view takes over: main step 24, 4 pixels per
// metre, the scale of the demo's plan map.
inline constexpr int kDemoHandOverFlatStep = 34;

// Copies counts, plan points, start slots, point counts and heights. Without a roof nothing is
// copied. A slot or roof the model does not hold reads as 0, and one the main table cannot
// hold is left out. Closed flags, the image and flat vertex pairs and the walls stay.
void PassDemoDataToMain(const DemoLineModel& model, BuildingTable& main);

// The flat step and the main view's step and scale after the hand-over.
void SetDemoHandOverZoom(FlatZoomState& flat, const ZoomTable& mainTable, PlanViewState& mainView);

}  // namespace umbrane
