// The main window's side of the demonstrations: the demo buttons and the pointer over
// them, the two demo timers, which forward to the demo sequence, and the demo window's
// hand-over of its buildings.
#include "core/computation_busy.h"
#include "core/computation_drivers.h"
#include "core/site_model.h"
#include "demo/sequence/demo_sequencer.h"
#include "demo/window/input_demo_line_frm.h"
#include "lineeditor/input_line_frm.h"
#include "mainwindow/main_window_controls.h"
#include "mainwindow/main_window_demo_stage.h"
#include "mainwindow/main_working_frm.h"
#include "platform/app_folder.h"
#include "platform/container_units.h"
#include "platform/pointer_cursor.h"

namespace umbrane {

// ---- the demo sequence's view of the window

void MainWindowDemoStage::StartTimer(DemoTimer timer, int milliseconds) {
  Timer& control = timer == DemoTimer::kStageStarter ? window_.DemoTmr : window_.DemoHandleTmr;
  control.SetInterval(milliseconds);
  control.SetEnabled(true);
}

void MainWindowDemoStage::StopTimer(DemoTimer timer) {
  Timer& control = timer == DemoTimer::kStageStarter ? window_.DemoTmr : window_.DemoHandleTmr;
  control.SetInterval(0);
  control.SetEnabled(false);
}

void MainWindowDemoStage::ShowMenuPicture(int index) {
  SSPanel* panel = window_.PopupMenuPnl.at(static_cast<std::size_t>(index));
  // Its corner on the site, hanging below and to the right of it, whatever the view's pan.
  MoveInContainerUnits(panel, 0, 0);
  panel->setVisible(true);
  panel->raise();
}

void MainWindowDemoStage::HideMenuPicture(int index) {
  window_.PopupMenuPnl.at(static_cast<std::size_t>(index))->setVisible(false);
}

void MainWindowDemoStage::SetDemoMarkerVisible(bool visible) { window_.OnDemoPnl->setVisible(visible); }

void MainWindowDemoStage::SetMessageCaption(const char* text) {
  window_.MessagePnl->SetCaption(QString::fromUtf8(text));
}

void MainWindowDemoStage::SetMessageVisible(bool visible) { window_.MessagePnl->setVisible(visible); }

void MainWindowDemoStage::SetTimeStep(int step) { window_.TimeScl->SetValue(step); }

bool MainWindowDemoStage::RunPointComputation() { return EstimatePointSunLight(window_.model_, window_); }

bool MainWindowDemoStage::RunOneTimeComputation() { return EstimateAreaOneTimeSunLight(window_.model_, window_); }

bool MainWindowDemoStage::RunDailyMeanComputation() { return EstimateAreaMeanSunLight(window_.model_, window_); }

bool MainWindowDemoStage::AnyComputationBusy() const { return IsComputationBusy(); }

bool MainWindowDemoStage::LineEditorLoaded() const { return window_.LineEditorLoaded(); }

bool MainWindowDemoStage::DemoWindowLoaded() const { return window_.DemoWindowLoaded(); }

void MainWindowDemoStage::ShowDemoWindow() {
  if (!window_.mInputDemoLineFrm) window_.mInputDemoLineFrm = new InputDemoLineFrm(window_);
  window_.mInputDemoLineFrm->Show(&window_);
}

// ---- the window's handlers

DemoSequencer& MainWorkingFrm::Sequencer() {
  if (!demoSequencer_) {
    demoStage_ = std::make_unique<MainWindowDemoStage>(*this);
    demoSequencer_ = std::make_unique<DemoSequencer>(mDemoSequence, *demoStage_);
  }
  return *demoSequencer_;
}

bool MainWorkingFrm::LineEditorLoaded() const { return mInputLineFrm && mInputLineFrm->IsLoaded(); }

bool MainWorkingFrm::DemoWindowLoaded() const { return mInputDemoLineFrm && mInputDemoLineFrm->IsLoaded(); }

InputDemoLineFrm* MainWorkingFrm::DemoWindow() const { return mInputDemoLineFrm; }

void MainWorkingFrm::ThreeDExsampleCmd_Click() { Sequencer().DemoButtonClicked(1); }

void MainWorkingFrm::ThreeDExsample2Cmd_Click() { Sequencer().DemoButtonClicked(2); }

void MainWorkingFrm::DemoTmr_Timer() { Sequencer().StageStarterTick(); }

void MainWorkingFrm::DemoHandleTmr_Timer() { Sequencer().StageScriptTick(); }

void MainWorkingFrm::ShowDemo1PushCursor() {
  // A plan tool's cursor stays; a missing or unreadable picture leaves the pointer as it is.
  if (Pointer.Kind() != MousePointer::kDefault) return;
  const auto push = LoadPointerCursor(ResolveFixedDataPath(gAppPath, QStringLiteral("\\ico\\Push.Ico")));
  if (!push) return;
  Pointer.SetIcon(*push);
  Pointer.SetKind(MousePointer::kCustom);
}

void MainWorkingFrm::RestoreDemo1Pointer() {
  // Any custom pointer goes, a plan tool's cursor too (the tool itself stays chosen).
  if (Pointer.Kind() == MousePointer::kCustom) Pointer.SetKind(MousePointer::kDefault);
}

// The two buttons' pointers behave alike.
void MainWorkingFrm::ShowDemo2PushCursor() { ShowDemo1PushCursor(); }

void MainWorkingFrm::RestoreDemo2Pointer() { RestoreDemo1Pointer(); }

// ---- the demo window's hand-over

bool MainWorkingFrm::AnyComputationBusy() const { return IsComputationBusy(); }

void MainWorkingFrm::DemoBuildingsHandedOver() {
  // A zoom before stage 2 must not paint an old result over the demo's.
  ForgetSelectionAndShownResult();
  ShowInputBillTopArea(-1);
  // The sequence starts a second later; demonstration mode stays on for its first stages.
  DemoTmr.SetInterval(1000);
  DemoTmr.SetEnabled(true);
  pDemoIndex = 0;
}

}  // namespace umbrane
