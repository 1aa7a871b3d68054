#pragma once
// What the demo window draws on its photograph: the slope view's caption and the traced
// lines, and the plan map with heights, a fixed 50 m bar and a north arrow. Everything comes
// from the demo's own line model, in photo units (pixels from the centre, y up); the views
// keep no state, draw in copy mode and read only within the model's bounds.

#include <string>

#include "demo/model/demo_line_model.h"

namespace umbrane {

class Canvas;

// Clears the drawing and writes the slope view's caption.
void DrawDemoSlopeHeading(Canvas& canvas);
// Caption, every roof outline and every wall line.
void DrawDemoSlopeLinesPlain(Canvas& canvas, const DemoLineModel& model);
// Caption, the roofs counted so far and only their own wall lines.
void DrawDemoSlopeLinesSoFar(Canvas& canvas, const DemoLineModel& model);
// The photograph goes; the drawing is cleared to the bare surface.
void RemoveDemoPhoto(Canvas& canvas);
// The lines alone on the bare surface.
void ClearDemoPhotoAndShowLines(Canvas& canvas, const DemoLineModel& model);
// Clears the drawing (a photograph stays under it), writes the plan caption and draws the
// footprints, each labelled with its height at the mean of its stored points.
void DrawDemoFlatMap(Canvas& canvas, const DemoLineModel& model);
// The 200-unit bar labelled "50m", whatever the map's scale.
void DrawDemoFlatScaleBar(Canvas& canvas);
void DrawDemoNorthArrow(Canvas& canvas);
// A footprint's label: whole metres, halves away from zero, and "m".
std::string DemoHeightLabel(float height);
// Plan map, bar and arrow.
void ShowDemoFlatLineMap(Canvas& canvas, const DemoLineModel& model);

}  // namespace umbrane
