// The main window as the computations see it: the header's inputs, the commands held back
// while a computation runs, and the drawing the drivers ask for.
#include "core/computation_busy.h"
#include "core/compute_settings.h"
#include "core/site_model.h"
#include "mainwindow/main_working_frm.h"
#include "core/program_flags.h"
#include "mainwindow/main_window_controls.h"
#include "platform/dialogs.h"
#include "platform/menus.h"
#include "platform/picture_box.h"
#include "results/result_redraw.h"
#include "results/skyplot/sky_plot_frm.h"

namespace umbrane {

bool MainWorkingFrm::OneTimeShown() const { return model_.results.mOneTimeShown; }
bool MainWorkingFrm::MeanShown() const { return model_.results.mMeanShown; }

HeaderInputs MainWorkingFrm::ReadHeaderInputs() {
  HeaderInputs header;
  header.elevationMaskIndex = ElevationCmb->ListIndex();
  header.dateText = DateLbl->Caption().toStdString();
  header.latitudeText = LatDataTxt->Text().toStdString();
  header.longitudeText = LonDataTxt->Text().toStdString();
  return header;
}

ComputationInputs MainWorkingFrm::ReadComputationInputs() {
  ComputationInputs inputs;
  inputs.header = ReadHeaderInputs();
  inputs.timeStep = TimeScl->Value();
  // The first selected option decides; "大" is selected from loading on.
  if (SmallMeshOpt->Value()) {
    inputs.meshPreset = MeshPreset::Small;
  } else if (MiddleMeshOpt->Value()) {
    inputs.meshPreset = MeshPreset::Middle;
  } else {
    inputs.meshPreset = MeshPreset::Large;
  }
  inputs.clickX = mClickX;
  inputs.clickY = mClickY;
  inputs.activeBuilding = pActiveBuildingNum;
  return inputs;
}

void MainWorkingFrm::SelectMaskItem(int index) { SelectMaskIndex(index); }

void MainWorkingFrm::LoadComputeConditions() {
  const HeaderInputs header = ReadHeaderInputs();
  const int maskInUse = ApplyComputeConditions(model_.settings, header);
  if (maskInUse != header.elevationMaskIndex) SelectMaskIndex(maskInUse);
}

void MainWorkingFrm::SetComputeCommandsEnabled(bool enabled) {
  for (MenuEntry* entry : {EstimatePointSunLightMenu, EstimateAreaOneTimeSunLightMenu, EstimateAreaMeanSunLightMenu}) {
    entry->SetEnabled(enabled);
  }
  ComputeAreaOneTimeSunLightCmd->setEnabled(enabled);
  ComputeAreaMeanSunLightCmd->setEnabled(enabled);
  SetAreaCommandsAvailable(enabled);
}

// The commands that would change a running computation's inputs or the plan under it.
// Stop, the site boxes, the date picker, help, picture save, print and closing stay.
void MainWorkingFrm::SetAreaCommandsAvailable(bool available) {
  TimeScl->setEnabled(available);
  ElevationCmb->setEnabled(available);
  for (SSCommand* pan : MoveImgCmd) pan->setEnabled(available);
  InitializeDataCmd->setEnabled(available);
  InitialDisPlayCmd->setEnabled(available);
  ThreeDExsampleCmd->setEnabled(available);
  ThreeDExsample2Cmd->setEnabled(available);
  for (MenuEntry* entry : {TheNewProjectMenu, OpenProjectMenu, ReadSampleDataMemu, SetBuildingHeightMenu,
                           AroundBuildingInputMenu}) {
    entry->SetEnabled(available);
  }
}

void MainWorkingFrm::RedrawOneTimeResultAndLegend() {
  RedrawOneTimeSunLightMesh();
  DrawOneTimeSunLightLegend();
}

void MainWorkingFrm::RedrawMeanResultAndLegend() {
  RedrawMeanSunLightMesh();
  DrawMeanSunLightLegend();
}

void MainWorkingFrm::PrintPlanTitle(int x, int y, const std::string& text) {
  Canvas& plan = Plan();
  plan.SetFontSize(14);
  plan.SetFontBold(true);
  plan.SetForeColor(kBlack);
  plan.CurrentX = x;
  plan.CurrentY = y;
  plan.Print(QString::fromStdString(text));
}

void MainWorkingFrm::MarkComputedPoint(float x, float y) {
  constexpr OleColor kPointMarkColour = 0x8080D0;
  Canvas& plan = Plan();
  const float rate = model_.view.gDisplayScaleRate;
  const double px = rate * x;
  const double py = rate * y;
  // Drawn over the plan as it stands: a dropped outline may have left XOR set.
  plan.SetDrawMode(DrawMode::kCopyPen);
  plan.SetDrawWidth(2);
  plan.Line(px + 5, py + 5, px - 5, py - 5, kPointMarkColour);
  plan.Line(px - 5, py + 5, px + 5, py - 5, kPointMarkColour);
  plan.SetDrawWidth(1);
}

void MainWorkingFrm::PaintCell(int areaColumn, int areaRow, std::uint32_t colour) {
  // Same box as every later redraw, at the scale of this moment.
  PaintResultCell(Plan(), areaColumn, areaRow, PlacementOf(model_.mesh),
                           model_.view.gDisplayScaleRate, colour);
}

void MainWorkingFrm::ShowPointSunLight() {
  // Refreshed and brought to the front when open; otherwise opened, without an owner,
  // and its first activation draws (and plays its part of a demonstration).
  if (mSkyPlotFrm && mSkyPlotFrm->isVisible()) {
    mSkyPlotFrm->ShowPointSunLight();
    mSkyPlotFrm->Show();
    return;
  }
  if (!mSkyPlotFrm) {
    SkyPlotFrm::DemoLink demo;
    demo.IsDemoRunning = [] { return gDemoMode == -1; };
    demo.RestartMainDemoTimer = [this] {
      DemoTmr.SetInterval(1000);
      DemoTmr.SetEnabled(true);
    };
    mSkyPlotFrm = new SkyPlotFrm(model_, demo);
  }
  mSkyPlotFrm->Show();
}

void MainWorkingFrm::OnDemoOneTimeFinished() {
  pDemoIndex = 3;
  DemoTmr.SetInterval(3000);
  DemoTmr.SetEnabled(true);
  gDemoMode = 0;
}

void MainWorkingFrm::ShowMessage(const std::string& text) {
  MsgBox(QString::fromStdString(text));
}

}  // namespace umbrane
