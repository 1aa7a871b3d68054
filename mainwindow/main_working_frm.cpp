// The main window object: construction, its client area below the menu bar, and the
// hidden button whose click builds the sun table.
#include "mainwindow/main_working_frm.h"
#include "results/skyplot/sky_plot_frm.h"

#include <QMenuBar>

#include "assets/builtin_pictures.h"
#include "core/site_model.h"
#include "core/sun_table.h"
#include "demo/sequence/demo_sequencer.h"
#include "mainwindow/main_window_controls.h"
#include "mainwindow/main_window_demo_stage.h"
#include "mainwindow/main_window_layout.h"
#include "platform/control_hosting/calencer_ocx_host.h"

namespace umbrane {

MainWorkingFrm::MainWorkingFrm(SiteModel& model) : model_(model) {
  SetCaption(QStringLiteral("日照障害予測"));
  builtin_pictures::InitBuiltinPictures();
  MenuBar = new QMenuBar(this);
  clientArea_ = new QWidget(this);
  DemoTmr.Elapsed = [this] { DemoTmr_Timer(); };
  DemoHandleTmr.Elapsed = [this] { DemoHandleTmr_Timer(); };
  // Idle until a demo starts them.
  DemoTmr.SetInterval(0);
  DemoHandleTmr.SetInterval(0);
  BuildControls();
  planEdit_ = std::make_unique<PlanEditSession>(Plan(), model_.buildings, model_.view);
  ConnectHandlers();

  namespace layout = main_window_layout;
  const int menuHeight = MenuBar->sizeHint().height();
  MenuBar->setGeometry(0, 0, layout::kClientWidth, menuHeight);
  clientArea_->setGeometry(0, menuHeight, layout::kClientWidth, layout::kClientHeight);
  SetClientSizePixels(layout::kClientWidth, layout::kClientHeight + menuHeight);
  SetBorderStyle(FormBorder::kFixedSingle);
  // The picker exists, holding today's date, before the window loads.
  HostDatePicker();
}

MainWorkingFrm::~MainWorkingFrm() {
  // The point sunlight window has no owner but reads this window's site model.
  delete mSkyPlotFrm.data();
}

void MainWorkingFrm::Command1_Click() {
  BuildSunTable(model_.settings.gComputeDate, LatDataTxt->Text().toStdString(), LonDataTxt->Text().toStdString(),
                model_.sun);
}

QImage MainWorkingFrm::PanButtonPicture(int index) const {
  // Right, down, up, left: the way the view travels.
  const char* const pictures[4] = {builtin_pictures::kPanRight, builtin_pictures::kPanDown,
                                   builtin_pictures::kPanUp, builtin_pictures::kPanLeft};
  return QImage(QString::fromLatin1(pictures[index & 3]));
}

}  // namespace umbrane
