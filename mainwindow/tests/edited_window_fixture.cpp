/*
 * Runs the real main window inside a throwaway application folder and turns plan coordinates into
 * Qt mouse events for it. SetUp makes that folder current and puts scripted answers in place of
 * dialogs and popup menus; the window itself comes only with Open, so window() and mouse() have
 * nothing to refer to before that call. TearDown takes things apart in an order set by who refers
 * to whom.
 */
#include "edited_window_fixture.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMouseEvent>

#include "safefile/testing/scratch_files.h"
#include "platform/menus.h"
#include "platform/process_end.h"
#include "platform/picture_box.h"

namespace umbrane {
namespace {

Qt::MouseButton QtButton(int button) {
  switch (button) {
    case 1: return Qt::LeftButton;
    case 2: return Qt::RightButton;
    case 4: return Qt::MiddleButton;
    default: return Qt::NoButton;
  }
}

// The button numbers are bits, so they add up: 5 gives left and middle.
Qt::MouseButtons QtButtons(int held) {
  Qt::MouseButtons buttons;
  if (held & 1) buttons |= Qt::LeftButton;
  if (held & 2) buttons |= Qt::RightButton;
  if (held & 4) buttons |= Qt::MiddleButton;
  return buttons;
}

}  // namespace

// Scales without rounding to whole pixels, then shifts by the canvas origin to get widget
// coordinates. sendEvent delivers at once, so the window's handlers have run when this returns.
void PlanMouse::Send(int type, int button, int held, double x, double y) {
  const UserScale& scale = box_.canvas().Scaling();
  const QPointF local = QPointF(scale.ToDeviceXExact(x), scale.ToDeviceYExact(y)) + box_.CanvasOrigin();
  QMouseEvent event(static_cast<QEvent::Type>(type), local, box_.mapToGlobal(local), QtButton(button),
                    QtButtons(held), Qt::NoModifier);
  QApplication::sendEvent(&box_, &event);
}

// Qt counts the button going down among the held ones but not the one going up, so a right press
// sends 2 and 2, its release 2 and 0.
void PlanMouse::Press(double x, double y, int button) { Send(QEvent::MouseButtonPress, button, button, x, y); }
void PlanMouse::Release(double x, double y, int button) { Send(QEvent::MouseButtonRelease, button, 0, x, y); }
void PlanMouse::Move(double x, double y, int held) { Send(QEvent::MouseMove, 0, held, x, y); }

void PlanMouse::Click(double x, double y, int button) {
  Press(x, y, button);
  Release(x, y, button);
}

void PlanMouse::DoubleClick(double x, double y) {
  Click(x, y);
  Send(QEvent::MouseButtonDblClick, 1, 1, x, y);
  Release(x, y);
}

void PlanMouse::Drag(double fromX, double fromY, const std::vector<std::pair<double, double>>& through) {
  Press(fromX, fromY);
  // Follows the last point reached; with no points the release falls on the start and the drag is
  // a plain click.
  double x = fromX, y = fromY;
  for (const auto& point : through) {
    x = point.first;
    y = point.second;
    Move(x, y, 1);
  }
  Release(x, y);
}

void EditedWindowTest::SetUp() {
  ASSERT_TRUE(folder_.isValid());
  // The application folder of the test holds the pointer files the build staged.
  const QString stagedPointers = QStringLiteral(UMBRANE_STAGED_APP_FOLDER "/ico");
  ASSERT_TRUE(QDir(folder_.path()).mkdir("ico"));
  for (const QString& name : QDir(stagedPointers).entryList(QDir::Files)) {
    QFile::copy(stagedPointers + "/" + name, folder_.path() + "/ico/" + name);
  }
  previousFolder_ = QDir::currentPath();
  QDir::setCurrent(folder_.path());
  model_ = std::make_unique<SiteModel>();
  dialogs_ = std::make_unique<ScriptedDialogs>();
  SetPopupPresenter([this](QMenu& menu) {
    popups_.push_back(menu.title());
    for (QAction* entry : menu.actions()) {
      if (!popupChoice_.isEmpty() && entry->text() == popupChoice_) {
        // Cleared before the trigger, so a menu opened by the chosen entry does not use the choice
        // again. A choice that matches no entry stays set for the next popup.
        popupChoice_.clear();
        entry->trigger();
        return;
      }
    }
  });
}

void EditedWindowTest::TearDown() {
  // The presenter captures this fixture, so it goes first. The mouse refers to a picture box of
  // the window and must go before it, and the scripted dialogs outlive the window.
  SetPopupPresenter({});
  mouse_.reset();
  window_.reset();
  dialogs_.reset();
  ClearProcessEndingForTests();
  // Leaves the scratch folder before folder_ is destroyed and removes it.
  QDir::setCurrent(previousFolder_);
}

MainWorkingFrm& EditedWindowTest::Open() {
  window_ = std::make_unique<MainWorkingFrm>(*model_);
  window_->Show();
  mouse_ = std::make_unique<PlanMouse>(*window_->PhotoPic);
  return *window_;
}

QByteArray EditedWindowTest::Bytes(const QString& name) const { return testing::ReadFileBytes(FolderPath(name)); }

void EditedWindowTest::Write(const QString& name, const QByteArray& bytes) {
  testing::WriteFileBytes(FolderPath(name), bytes);
}

// A deep copy, so later drawing on the plan cannot change a picture a test keeps for comparison.
QImage EditedWindowTest::PlanImage() { return window_->Plan().Image().copy(); }

void EditedWindowTest::SaveProjectAs(const QString& name) {
  // Queued first, because the click runs the save dialog before it returns.
  dialogs_->QueueSaveAnswer(FileDialogResult::Chosen(FolderPath(name)));
  window_->SaveProjectMenu_Click();
}

void EditedWindowTest::SavePlanPictureAs(const QString& name) {
  dialogs_->QueueSaveAnswer(FileDialogResult::Chosen(FolderPath(name)));
  window_->SaveDisplayPicCmd_Click();
}

}  // namespace umbrane
