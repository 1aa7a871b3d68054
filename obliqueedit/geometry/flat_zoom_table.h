#pragma once
// The flat view's zoom: its own instance of the zoom table, the step in force, the fit of
// the step to the footprints, the zoom clicks and the step the main window takes over.
//
// The flat view's steps 10..40 are the main plan view's steps 0..30, so the hand-over keeps
// the scale by taking the main step as the flat step less 10.

#include <cstdint>

#include "core/site_model.h"

namespace umbrane {

constexpr int kFlatZoomStepOffset = 10;  // flat step of the main view's step 0

struct FlatZoomState {
  ZoomTable gFlatScaleTable;            // pixels per metre, bar metres and caption per step
  std::int16_t gFlatScaleNum = 0;       // the step in force, 0..40
};

// The program's one flat-view zoom.
FlatZoomState& TheFlatZoom();

// Writes all 41 steps: 0..9 are the flat view's own wide steps, 10..40 the main view's
// steps 0..30 as the main table writes them.
void InitFlatScaleTable(ZoomTable& flatTable);

// The step that fits the footprints' x extent (over every stored vertex slot; y is not
// looked at): the highest step whose scale bar, three times over, is longer than the
// extent. 0 when none is, and with no vertex at all.
int AutoFitFlatScale(const ZoomTable& flatTable, const BuildingTable& buildings);

// One zoom click: a step in (left button) or out (right button), kept within 0..40.
int StepFlatZoom(int step, bool zoomIn);

struct MainZoomAfterHandOver {
  int step = 0;       // the main view's step
  float scale = 0.0f; // the main table's pixels per metre at that step
};

// The main view's zoom after the hand-over from flat step flatStep: the same scale where the
// main table has it; the flat view's own wide steps 0..9 give the main view's widest step.
MainZoomAfterHandOver HandOverZoomStep(int flatStep, const ZoomTable& mainTable);

}  // namespace umbrane
