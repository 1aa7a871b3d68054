// The plan tools, the project and picture commands, the height dialog and the demos reach
// the main window through these handlers. Until their own files fill them in, the zoom
// tool works (a plan view must be able to zoom) and the other commands do nothing.
#include "core/computation_busy.h"
#include "mainwindow/main_window_controls.h"
#include "mainwindow/main_working_frm.h"
#include "mainwindow/program_state.h"

namespace umbrane {

void MainWorkingFrm::ClickPicRbn_Click(int index, int value) { mEditMode = value == -1 ? index : -1; }

void MainWorkingFrm::PhotoPic_MouseDown(int button, int /*shift*/, float /*x*/, float /*y*/) {
  constexpr int kZoomTool = 1;
  if (mEditMode != kZoomTool) return;
  if (button == 1) ZoomPlanView(+1);
  if (button == 2) ZoomPlanView(-1);
}

void MainWorkingFrm::PhotoPic_MouseMove(int, int, float, float) {}
void MainWorkingFrm::PhotoPic_MouseUp(int, int, float, float) {}
void MainWorkingFrm::PhotoPic_Click() {
  CalencerOCX1->setVisible(false);
  if (gDemoMode != 0) return;
  MessagePnl->setVisible(false);
  OnDemoPnl->setVisible(false);
  for (SSPanel* panel : PopupMenuPnl) panel->setVisible(false);
}
void MainWorkingFrm::PhotoPic_DblClick() {}
void MainWorkingFrm::OpenProjectMenu_Click() {}
void MainWorkingFrm::SaveProjectMenu_Click() {}
void MainWorkingFrm::ReadSampleDataMemu_Click() {}
void MainWorkingFrm::SetBuildingHeightMenu_Click() {}
void MainWorkingFrm::SaveDisplayPicCmd_Click() {}
void MainWorkingFrm::PrintDisplayCmd_Click() {}
void MainWorkingFrm::ThreeDExsampleCmd_Click() {}
void MainWorkingFrm::ThreeDExsample2Cmd_Click() {}
void MainWorkingFrm::StopLineDrawMenu_Click() {}
void MainWorkingFrm::LineDrawMenuEntry_Click(int) {}
void MainWorkingFrm::DemoTmr_Timer() {}
void MainWorkingFrm::DemoHandleTmr_Timer() {}

}  // namespace umbrane
