// The windows the main window opens: the point computation shows the point sunlight window
// (and only refreshes it when it is open), the "再設定" ribbon opens the map picker whose OK
// writes the header boxes, and the help menu opens the manual viewer.
#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <functional>
#include <memory>

#include <QWindow>

#include "core/site_model.h"
#include "core/testing/building_table_builder.h"
#include "mainwindow/main_working_frm.h"
#include "mainwindow/main_window_controls.h"
#include "platform/menus.h"
#include "platform/process_end.h"
#include "platform/scripted_dialogs.h"
#include "platform/scroll_bar.h"
#include "platform/text_box.h"
#include "lineeditor/input_line_frm.h"
#include "results/lonlatpicker/lonlat_japan_frm.h"
#include "results/manual/manual_viewer_frm.h"
#include "results/skyplot/sky_plot_frm.h"

namespace umbrane {
namespace {

// Searches all widgets of the application rather than the main window's children, because the
// point sunlight window has no parent. Only visible windows count, so one that is closed but not
// yet deleted is left out.
template <class Window>
std::vector<Window*> OpenWindows() {
  std::vector<Window*> found;
  for (QWidget* widget : QApplication::allWidgets()) {
    if (auto* window = qobject_cast<Window*>(widget); window != nullptr && window->isVisible()) found.push_back(window);
  }
  return found;
}

// Gives each test a new main window on its own model, with a temporary folder as the working
// directory and scripted dialogs in place from the start.
class AuxWindowsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder_.isValid());
    previous_folder_ = QDir::currentPath();
    // Done before the window is built, so that relative paths used by its construction already
    // resolve inside the temporary folder.
    QDir::setCurrent(folder_.path());
    window_ = std::make_unique<MainWorkingFrm>(*model_);
    window_->Show();
    window_->LatDataTxt->SetText("35.5");
    window_->LonDataTxt->SetText("139.5");
  }
  void TearDown() override {
    window_.reset();
    // No event loop runs between tests, so deletions put off with deleteLater are carried out
    // here; otherwise such windows would still be among the widgets the next test searches.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ClearProcessEndingForTests();
    QDir::setCurrent(previous_folder_);
  }

  ScriptedDialogs dialogs_;
  QTemporaryDir folder_;
  QString previous_folder_;
  // Declared before window_, which is built on it: members are destroyed in reverse order, so the
  // model outlives the window.
  std::unique_ptr<SiteModel> model_ = std::make_unique<SiteModel>();
  std::unique_ptr<MainWorkingFrm> window_;
};

TEST_F(AuxWindowsTest, PointComputationOpensTheSkyPlotAndRefreshesItWhenOpen) {
  window_->EstimatePointSunLightMenu_Click();
  auto windows = OpenWindows<SkyPlotFrm>();
  ASSERT_EQ(windows.size(), 1U);
  SkyPlotFrm* sky_plot = windows.front();
  EXPECT_EQ(sky_plot->parentWidget(), nullptr) << "shown without an owner";

  // Moves the slider to a value the test can recognise. A rebuilt window might happen to get the
  // old address, so the pointer comparison below is backed by checking that 150 is still there.
  sky_plot->TimeScl->SetValue(150);
  window_->EstimatePointSunLightMenu_Click();
  windows = OpenWindows<SkyPlotFrm>();
  ASSERT_EQ(windows.size(), 1U);
  EXPECT_EQ(windows.front(), sky_plot) << "the open window is only redrawn";
  EXPECT_EQ(sky_plot->TimeScl->Value(), 150);
}

TEST_F(AuxWindowsTest, RibbonOpensThePickerWhoseOkWritesTheHeaderBoxes) {
  window_->DispLonLatRbn_Click(-1);
  auto pickers = OpenWindows<LonLatJapanFrm>();
  ASSERT_EQ(pickers.size(), 1U);
  LonLatJapanFrm* picker = pickers.front();
  EXPECT_EQ(picker->parentWidget(), window_.get());

  // The handlers are called directly in the order of a real double click. The point is given as
  // longitude 139.7, then latitude 35.7, while the checks below read the latitude box first.
  picker->JapanLonLatPic_MouseDown(1, 0, 139.7F, 35.7F);
  picker->JapanLonLatPic_MouseUp(1, 0, 139.7F, 35.7F);
  picker->JapanLonLatPic_DblClick();
  picker->OKCmd_Click();
  EXPECT_EQ(window_->LatDataTxt->Text(), QStringLiteral("35.7"));
  EXPECT_EQ(window_->LonDataTxt->Text(), QStringLiteral("139.7"));
  // The model has to follow as well as the boxes. 35.7 has no exact float form, hence the
  // comparison with a tolerance.
  EXPECT_FLOAT_EQ(model_->settings.gCurrentLatitude, 35.7F);
  EXPECT_TRUE(dialogs_.MessageTexts().empty());
  EXPECT_TRUE(OpenWindows<LonLatJapanFrm>().empty());
}

// The second click comes while the first viewer is still open and must not add another one.
TEST_F(AuxWindowsTest, HelpMenuOpensOneManualViewer) {
  window_->HelpMenu->Click();
  window_->HelpMenu->Click();
  const auto viewers = OpenWindows<Manual3Frm>();
  ASSERT_EQ(viewers.size(), 1U);
  EXPECT_EQ(viewers.front()->parentWidget(), window_.get());
}

// Every window the main window opens with an owner is the owner's transient for the window
// system, so a click on the plan never buries it; each keeps its fixed size and offers no
// maximise (the small windows no minimise either). The point sunlight window opens
// without an owner and is fixed too.
TEST_F(AuxWindowsTest, OwnedWindowsStayAboveTheMainWindowAndKeepTheirFixedSize) {
  // The fifth point repeats the first and closes the square. The height dialog opens only for an
  // active building, so the table needs one before the first row runs.
  testing::AppendBuilding(model_->buildings, {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}, 30);
  // The table was empty, so the building just added has index 0.
  window_->pActiveBuildingNum = 0;
  // Each row pairs the action that opens a window with a search for it. The search is a function
  // because it can only succeed after the action has run.
  const struct {
    const char* name;
    std::function<void()> open;
    std::function<QWidget*()> find;
    bool owned;
    bool minimiseButton;
  } windows[] = {
      {"height dialog", [&] { window_->SetBuildingHeightMenu_Click(); },
       [&] { return window_->findChild<QWidget*>(QStringLiteral("SetBuildingHeightFrm")); }, true, false},
      {"map picker", [&] { window_->DispLonLatRbn_Click(-1); },
       [] { return OpenWindows<LonLatJapanFrm>().empty() ? nullptr : OpenWindows<LonLatJapanFrm>().front(); }, true,
       false},
      {"manual", [&] { window_->HelpMenu_Click(); },
       [] { return OpenWindows<Manual3Frm>().empty() ? nullptr : OpenWindows<Manual3Frm>().front(); }, true, false},
      {"building-line editor", [&] { window_->AroundBuildingInputMenu_Click(); },
       [&] { return static_cast<QWidget*>(window_->LineEditor()); }, true, true},
      {"point sunlight window", [&] { window_->EstimatePointSunLightMenu_Click(); },
       [] { return OpenWindows<SkyPlotFrm>().empty() ? nullptr : OpenWindows<SkyPlotFrm>().front(); }, false,
       false},
  };
  for (const auto& w : windows) {
    SCOPED_TRACE(w.name);
    w.open();
    QWidget* opened = w.find();
    // These three are assertions, not expectations, because the checks below use the pointer and
    // its window handle, and a null one would crash the test.
    ASSERT_NE(opened, nullptr);
    ASSERT_TRUE(opened->isVisible());
    ASSERT_NE(opened->windowHandle(), nullptr);
    if (w.owned) {
      EXPECT_EQ(opened->parentWidget(), window_.get());
      EXPECT_TRUE(opened->isWindow());
      EXPECT_EQ(opened->windowType(), Qt::Dialog);
      // Checked on the native window too: the Qt parent alone does not show what the window system
      // was told about stacking.
      EXPECT_EQ(opened->windowHandle()->transientParent(), window_->windowHandle());
    } else {
      EXPECT_EQ(opened->windowHandle()->transientParent(), nullptr);
    }
    // Equal minimum and maximum sizes are how a fixed size shows in Qt.
    EXPECT_EQ(opened->minimumSize(), opened->maximumSize()) << "resizable";
    EXPECT_FALSE(opened->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_EQ(opened->windowFlags().testFlag(Qt::WindowMinimizeButtonHint), w.minimiseButton);
    // Closed before the next row, so that each window is examined without the earlier ones still
    // open.
    opened->close();
  }
}

}  // namespace
}  // namespace umbrane
