// Developer tool, not a test: the windows as a user meets them on a desktop with a window
// manager. Run it from the staged application folder on a display where a window manager
// runs (for example Xvfb with openbox); it saves the whole screen at each step as PNG:
//   owned windows still above the main window after a real click on its plan view,
//   the picture save, project open and printer dialogs, a message box, the popup menus,
//   a daily mean and a one-time run after it, and the header enlarged.
// The clicks go through the window system with xdotool when it is installed (a check
// tool, not a dependency of the program); without it the main window is raised instead,
// which is what a click does to it.
//
//   cd build/app && DISPLAY=:92 ../mainwindow/tests/umbrane_desktop_screenshots /tmp/shots
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QTimer>
#include <cstdio>
#include <exception>
#include <functional>

#include "commandline/usage.h"
#include "core/message_wait.h"
#include "core/site_model.h"
#include "mainwindow/main_window_controls.h"
#include "mainwindow/main_working_frm.h"
#include "mainwindow/program_start.h"
#include "platform/dialogs.h"
#include "platform/menus.h"
#include "platform/runtime_setup.h"
#include "platform/tests/screenshot_save.h"
#include "processstart/runtime_folder_for_the_start.h"

namespace {

using umbrane::MainWorkingFrm;

void Pause(int milliseconds) {
  QElapsedTimer clock;
  clock.start();
  while (clock.elapsed() < milliseconds) QApplication::processEvents(QEventLoop::AllEvents, 20);
}

QImage Screen() { return QGuiApplication::primaryScreen()->grabWindow(0).toImage(); }

void SaveScreen(const QString& folder, const QString& name) {
  Pause(400);
  umbrane::screenshots::SaveWhole(Screen(), folder + "/" + name + ".png");
  std::printf("saved %s.png\n", qPrintable(name));
}

// A left click at a place of the plan view, through the window system when it can.
void ClickOnPlan(MainWorkingFrm& window, QPoint placeInPlan) {
  const QPoint global = window.PhotoPic->mapToGlobal(placeInPlan);
  if (!QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty()) {
    QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QString::number(global.x()),
                                                 QString::number(global.y()), QStringLiteral("click"),
                                                 QStringLiteral("1")});
  } else {
    window.raise();
    window.activateWindow();
  }
  Pause(600);
}

// A picture not saved while a dialog's own event loop ran, which no exception may cross:
// kept until the dialog is closed, then thrown.
std::exception_ptr gNotSavedInADialog;

// Runs a command that opens a modal dialog or popup, saves the screen while it shows and
// then dismisses it.
void WhileModalShows(const QString& folder, const QString& name, const std::function<void()>& command) {
  QTimer::singleShot(1500, [folder, name] {
    try {
      SaveScreen(folder, name);
    } catch (const umbrane::screenshots::PictureNotSaved&) {
      gNotSavedInADialog = std::current_exception();
    }
    if (QWidget* popup = QApplication::activePopupWidget()) {
      popup->close();
    } else if (QWidget* modal = QApplication::activeModalWidget()) {
      modal->close();
    }
  });
  command();
  Pause(300);
  if (gNotSavedInADialog) std::rethrow_exception(gNotSavedInADialog);
}

void CloseWindowTitled(const QString& caption) {
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (top->isVisible() && top->windowTitle() == caption) top->close();
  }
  Pause(300);
}

}  // namespace

int main(int argc, char* argv[]) {
  umbrane::PrepareProgramProcess();
  constexpr umbrane::commandline::Usage kUsage{"umbrane_desktop_screenshots",
                                               "usage: umbrane_desktop_screenshots FOLDER\n"};
  if (const auto answered = umbrane::commandline::AnswerCommandLine(kUsage, argc, argv, {}, {1, 1})) return *answered;
  processstart::StartedWithItsOwnRuntimeFolder<QApplication> application(argc, argv);
  umbrane::SetUpRuntime(QStringLiteral("日照障害予測"));
  const QString folder = QDir::current().absoluteFilePath(QString::fromLocal8Bit(argv[1]));
  if (!umbrane::screenshots::OutputFolderMade(folder)) return 1;

  return umbrane::screenshots::UntilAPictureIsNotSaved([&] {
    umbrane::SiteModel model;
    MainWorkingFrm window(model);
    window.Show();
    Pause(800);
    window.ReadSampleDataMemu_Click();
    window.DateLbl->SetCaption(QStringLiteral("2024/12/21"));

    // Owned windows after a click on the plan view, away from where they stand.
    const QPoint planSpot(300, 670);
    window.pActiveBuildingNum = 0;
    window.ShowInputBillTopArea(0);
    window.SetBuildingHeightMenu_Click();
    Pause(600);
    ClickOnPlan(window, planSpot);
    SaveScreen(folder, "01-height-dialog-after-plan-click");
    CloseWindowTitled(QStringLiteral("高さ入力"));

    window.DispLonLatRbn_Click(-1);
    Pause(600);
    ClickOnPlan(window, planSpot);
    SaveScreen(folder, "02-map-picker-after-plan-click");
    CloseWindowTitled(QStringLiteral("日本の緯度経度"));

    window.HelpMenu_Click();
    Pause(600);
    ClickOnPlan(window, planSpot);
    SaveScreen(folder, "03-manual-after-plan-click");
    CloseWindowTitled(QStringLiteral("操作マニュアル"));

    // Standard dialogs, which must speak Japanese and open over the main window.
    WhileModalShows(folder, "04-picture-save-dialog", [&] { window.SaveDisplayPicCmd_Click(); });
    WhileModalShows(folder, "05-project-open-dialog", [&] { window.OpenProjectMenu_Click(); });
    WhileModalShows(folder, "06-message-box", [] { umbrane::MsgBox(QStringLiteral("データが壊れています。")); });
    WhileModalShows(folder, "06b-printer-dialog", [&] { window.PrintDisplayCmd_Click(); });

    // The plan view's popup menus, with their separators.
    QCursor::setPos(window.PhotoPic->mapToGlobal(QPoint(300, 200)));
    WhileModalShows(folder, "07-popup-edit-menu", [&] { umbrane::PopupMenu(window.EditingDataMenu); });
    WhileModalShows(folder, "08-popup-tool-menu", [&] { umbrane::PopupMenu(window.LineDrawMenu); });

    // A daily mean, then a one-time run after it: one legend each time.
    {
      umbrane::ScopedPauseFreeWaits noPauses;
      window.ComputeAreaMeanSunLightCmd_Click();
    }
    SaveScreen(folder, "09-daily-mean");
    {
      umbrane::ScopedPauseFreeWaits noPauses;
      window.TimeScl->SetValue(120);
      window.ComputeAreaOneTimeSunLightCmd_Click();
    }
    SaveScreen(folder, "10-one-time-after-daily-mean");

    // The header, enlarged three times, to see every caption clear of its neighbours.
    const QImage header = window.HeaderPic->grab().toImage();
    umbrane::screenshots::SaveWhole(header.scaled(header.size() * 3, Qt::IgnoreAspectRatio, Qt::FastTransformation),
                                  folder + "/11-header-x3.png");
    std::printf("saved 11-header-x3.png\n");
    return 0;
  });
}
