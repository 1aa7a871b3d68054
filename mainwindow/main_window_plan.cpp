// The plan view of the main window: full redraws, the redraw with the result on show, the
// zoom and the four pan buttons.
#include "core/site_model.h"
#include "mainwindow/main_working_frm.h"
#include "platform/picture_box.h"
#include "core/computation_busy.h"
#include "results/legend_header.h"
#include "results/plan_overlays.h"
#include "results/result_redraw.h"

namespace umbrane {

// Paints the plan view by handing the canvas and parts of the site model to free drawing
// functions. A full redraw lays down the buildings, both area frames and the scale bar, and a
// result on show goes over them afterwards. Zoom and pan change the model first and then run that
// same sequence.
Canvas& MainWorkingFrm::Plan() { return PhotoPic->canvas(); }

void MainWorkingFrm::ShowInputBillTopArea(int index1) {
  DrawPlanBuildings(index1);
  DrawObstacleAreaFrame();
  DrawPredictionAreaFrame();
  DrawScaleBarAndCompass(model_.view.gScaleFacterNum);
}

void MainWorkingFrm::DrawPlanBuildings(int h) {
  // The qualifier is needed: inside the class the plain name finds this member and hides the free
  // function.
  umbrane::DrawPlanBuildings(Plan(), model_.buildings, model_.view.gDisplayScaleRate, h, mMarks);
}

void MainWorkingFrm::MarkSelectionCorners(float maxX, float minX, float maxY, float minY) {
  umbrane::MarkSelectionCorners(Plan(), maxX, minX, maxY, minY, mMarks);
}

void MainWorkingFrm::EraseSelectionCorners() { umbrane::EraseSelectionCorners(Plan(), mMarks); }

void MainWorkingFrm::DrawObstacleAreaFrame() { umbrane::DrawObstacleAreaFrame(Plan()); }

void MainWorkingFrm::DrawPredictionAreaFrame() { umbrane::DrawPredictionAreaFrame(Plan()); }

void MainWorkingFrm::DrawScaleBarAndCompass(int step) {
  umbrane::DrawScaleBarAndCompass(Plan(), model_.zoom, step, model_.view.gDisplayScaleRate);
}

void MainWorkingFrm::DrawSunDirectionArrow(int t) { umbrane::DrawSunDirectionArrow(Plan(), model_.sun, t); }

void MainWorkingFrm::RedrawOneTimeSunLightMesh() {
  umbrane::RedrawOneTimeSunLightMesh(Plan(), model_.grids, model_.mesh, model_.view.gDisplayScaleRate);
}

void MainWorkingFrm::RedrawMeanSunLightMesh() {
  umbrane::RedrawMeanSunLightMesh(Plan(), model_.grids, model_.mesh, model_.bands, model_.view.gDisplayScaleRate);
}

void MainWorkingFrm::DrawOneTimeSunLightLegend() {
  umbrane::DrawOneTimeSunLightLegend(Plan(), results::OneTimeLegendHeader(model_.results.stamp));
}

void MainWorkingFrm::DrawMeanSunLightLegend() {
  umbrane::DrawMeanSunLightLegend(Plan(), results::MeanLegendHeader(model_.results.stamp), model_.bands);
}

void MainWorkingFrm::RedrawShownResult() {
  // Two separate tests, so if both flags were set the mean result would be painted last.
  if (OneTimeShown()) RedrawOneTimeResultAndLegend();
  if (MeanShown()) RedrawMeanResultAndLegend();
}

void MainWorkingFrm::RedrawWithResults() {
  // Passing -1 draws no building as selected, while pActiveBuildingNum keeps its value for the
  // next zoom or pan.
  ShowInputBillTopArea(-1);
  RedrawShownResult();
}

void MainWorkingFrm::ZoomPlanView(int stepChange) {
  // The running computation reads the scale on every box it paints.
  if (IsComputationBusy()) return;
  PlanViewState& view = model_.view;
  int step = view.gScaleFacterNum + stepChange;
  // Clamped before the table lookup: at step 40 a further +1 gives 41 and falls back to 40, and
  // the redraw still runs.
  if (step > ZoomTable::kSteps - 1) step = ZoomTable::kSteps - 1;
  if (step < 0) step = 0;
  view.gScaleFacterNum = static_cast<std::int16_t>(step);
  // Step and rate must change together before the redraw, as the buildings use the rate and the
  // scale bar takes both.
  view.gDisplayScaleRate = model_.zoom.gDisplayScaleTable.Get(step);
  ShowInputBillTopArea(pActiveBuildingNum);
  RedrawShownResult();
}

void MainWorkingFrm::MoveImgCmd_Click(int index) {
  if (IsComputationBusy()) return;
  // A pan moves the building vertices themselves and leaves the view offsets alone.
  ShiftPlanVertices(model_.buildings, index, model_.view.gDisplayScaleRate);
  // The moved positions are what a later save writes: a pan is work the close must protect.
  CountPlanEdit();
  ShowInputBillTopArea(pActiveBuildingNum);
  RedrawShownResult();
}

void MainWorkingFrm::CountPlanEdit() {
  // One step past 32767 would turn negative, and Form_QueryUnload ends the program unasked for
  // counts of 0 or less.
  if (mPlanEditCount < INT16_MAX) ++mPlanEditCount;
}

void MainWorkingFrm::ForgetSelectionAndShownResult() {
  // An old index could select an unrelated building in the new table. Nothing is repainted here;
  // the caller redraws.
  pActiveBuildingNum = -1;
  model_.results.mOneTimeShown = false;
  model_.results.mMeanShown = false;
}

}  // namespace umbrane
