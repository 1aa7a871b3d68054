/*
 * Plays one tick of tracing or picking per call and keeps all progress in DemoStepState, so
 * nothing waits between ticks. The caller advances the roof trace's vertex slot, whereas the wall
 * and pick steps advance their own index. Roof and wall tracing share the pen position, which
 * works because phase 0 of each sets it before a line is drawn.
 */
#include "demo/model/scripted_steps.h"

#include <cmath>

namespace umbrane {
namespace {

// The arrow's tip and the hourglass sit this far above the pick point.
constexpr float kPickMarkRise = 10.0f;
constexpr int kPickTicks = 5;

}  // namespace

void PlayDemoRoofTraceStep(int i, DemoStepState& state, const DemoLineModel& model, DemoView& view) {
  if (i < 0 || i >= DemoLineModel::kVertexSlots) return;
  const float x = model.pTopAreaX[i];
  const float y = model.pTopAreaY[i];
  view.PlacePanelAt(DemoPanel::kTopLinePen, x, y);
  // For a roof A, B, C and a closing A, the first tick only places the pen and the next three draw
  // AB, BC and CA. The last of these sets the phase back to 0, so the following vertex starts a
  // new roof with no line joining the two.
  if (state.mRoofTracePhase == 0) {
    state.mRoofStartX = x;
    state.mRoofStartY = y;
    state.mPenX = x;
    state.mPenY = y;
    state.mRoofTracePhase = 1;
    return;
  }
  view.DrawPhotoLine(state.mPenX, state.mPenY, x, y, kDemoRoofLineColour);
  // The distance, not a vertex count, ends a roof: its closing copy lies at distance 0.
  if (std::hypot(x - state.mRoofStartX, y - state.mRoofStartY) < kDemoRoofCloseDistance) state.mRoofTracePhase = 0;
  state.mPenX = x;
  state.mPenY = y;
}

void PlayDemoWallTraceStep(DemoStepState& state, const DemoLineModel& model, DemoView& view) {
  const int k = state.mWallStep;
  if (k < 0 || k >= DemoLineModel::kWallLines) return;
  // Each wall takes two ticks, so 21 ticks complete ten walls and put the pen at the top of the
  // eleventh.
  if (state.mWallTracePhase == 0) {
    state.mPenX = model.pFirstWallEdgeX[k];
    state.mPenY = model.pFirstWallEdgeY[k];
    view.PlacePanelAt(DemoPanel::kWallLinePen, state.mPenX, state.mPenY);
    state.mWallTracePhase = 1;
    return;
  }
  const float footX = model.pSecondWallEdgeX[k];
  const float footY = model.pSecondWallEdgeY[k];
  view.DrawPhotoLine(state.mPenX, state.mPenY, footX, footY, kDemoWallLineColour);
  view.PlacePanelAt(DemoPanel::kWallLinePen, footX, footY);
  state.mWallTracePhase = 0;
  state.mWallStep = static_cast<std::int16_t>(k + 1);
}

void PlayDemoRoofPickStep(DemoStepState& state, DemoLineModel& model, DemoView& view) {
  if (state.mRoofTracePhase != 0) return;
  const int k = state.mPickIndex;
  if (k < 0 || k >= DemoLineModel::kPickPoints) return;
  const float px = model.mPickPointX[k];
  const float py = model.mPickPointY[k];
  switch (state.mPickPhase) {
    case 0:
      view.SetPanelVisible(DemoPanel::kBusy, false);
      view.PlacePanelAt(DemoPanel::kBillTopPen, px, py + kPickMarkRise);
      view.SetPanelVisible(DemoPanel::kBillTopPen, true);
      break;
    case 2:
      view.SetPanelVisible(DemoPanel::kBillTopPen, false);
      view.PlacePanelAt(DemoPanel::kBusy, px, py + kPickMarkRise);
      view.SetPanelVisible(DemoPanel::kBusy, true);
      break;
    case 4:
      view.SetPanelVisible(DemoPanel::kBusy, false);
      // The count is set from the roof index, not incremented: picking roof 2 makes it 3, whatever
      // it held before. It is set ahead of the draw call so that the new roof is already counted.
      model.pEachTopAreaNumber = static_cast<std::int16_t>(k + 1);
      view.DrawDemoSlopeLinesSoFar();
      break;
    default:
      break;
  }
  // Phases 1 and 3 fall to the default case and just hold the picture for a tick. After phase 4
  // the value reaches 5, so it wraps to 0 and the next tick points at the next roof.
  state.mPickPhase = static_cast<std::int16_t>(state.mPickPhase + 1);
  if (state.mPickPhase >= kPickTicks) {
    view.SetPanelVisible(DemoPanel::kBillTopPen, false);
    state.mPickPhase = 0;
    state.mPickIndex = static_cast<std::int16_t>(k + 1);
  }
}

}  // namespace umbrane
