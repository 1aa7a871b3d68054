// The click on the plan view, and the demos, which reach the main window through these
// handlers. Until their own files fill them in, the demo commands do nothing.
#include "core/computation_busy.h"
#include "mainwindow/main_window_controls.h"
#include "mainwindow/main_working_frm.h"
#include "core/program_flags.h"

namespace umbrane {

void MainWorkingFrm::PhotoPic_Click() {
  CalencerOCX1->setVisible(false);
  if (gDemoMode != 0) return;
  MessagePnl->setVisible(false);
  OnDemoPnl->setVisible(false);
  for (SSPanel* panel : PopupMenuPnl) panel->setVisible(false);
}
void MainWorkingFrm::ThreeDExsampleCmd_Click() {}
void MainWorkingFrm::ThreeDExsample2Cmd_Click() {}
void MainWorkingFrm::DemoTmr_Timer() {}
void MainWorkingFrm::DemoHandleTmr_Timer() {}

}  // namespace umbrane
