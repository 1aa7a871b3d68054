// The click on the plan view: it puts the date picker away and, outside demonstration mode,
// the demo sequence's panels.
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

}  // namespace umbrane
