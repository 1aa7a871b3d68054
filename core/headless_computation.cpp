/*
 * Fills both tables before setting the view, because the display rate is read from the freshly
 * filled scale table.
 */
#include "core/headless_computation.h"

#include "core/startup_tables.h"

namespace umbrane {

void PrepareModelAtZoomStep(SiteModel& model, int zoomStep) {
  InitDisplayScaleTable(model.zoom);
  InitBandLegend(model.bands);
  model.view.gScaleFacterNum = static_cast<std::int16_t>(zoomStep);
  model.view.gDisplayScaleRate = model.zoom.gDisplayScaleTable[zoomStep];
}

}  // namespace umbrane
