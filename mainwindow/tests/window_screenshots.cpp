// Developer tool, not a test: shows the main window on the display it is given (for
// example a virtual one: xvfb-run), draws a small scene, and saves what a user sees before
// and after a one-time computation as PNG files, to check the look by eye.
//   umbrane_window_screenshots before.png after.png [splash.png]
#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>

#include "assets/builtin_pictures.h"
#include "commandline/usage.h"
#include "core/message_wait.h"
#include "core/site_model.h"
#include "core/testing/building_table_builder.h"
#include "mainwindow/main_window_controls.h"
#include "mainwindow/main_working_frm.h"
#include "mainwindow/program_start.h"
#include "mainwindow/startup_frm.h"
#include "platform/runtime_setup.h"
#include "platform/tests/screenshot_capture.h"
#include "processstart/runtime_folder_for_the_start.h"

using umbrane::screenshots::Settle;

// Takes the pictures in a fixed order: the optional splash, the scene before the computation, the
// scene after it, each grab following a Settle. The window is filled through its own controls and
// the click handler is called directly, so no input events are needed.
int main(int argc, char* argv[]) {
  umbrane::PrepareProgramProcess();
  constexpr umbrane::commandline::Usage kUsage{"umbrane_window_screenshots",
                                               "usage: umbrane_window_screenshots BEFORE.png AFTER.png [SPLASH.png]\n"};
  if (const auto answered = umbrane::commandline::AnswerCommandLine(kUsage, argc, argv, {}, {2, 3})) return *answered;
  processstart::StartedWithItsOwnRuntimeFolder<QApplication> application(argc, argv);
  umbrane::SetUpRuntime(QStringLiteral("日照障害予測"));
  QTemporaryDir folder;
  // Made absolute before the current directory changes below; a relative BEFORE.png would
  // otherwise land in the temporary folder and be deleted with it.
  const QString before = QDir::current().absoluteFilePath(argv[1]);
  const QString after = QDir::current().absoluteFilePath(argv[2]);
  const QString splashPicture = argc > 3 ? QDir::current().absoluteFilePath(argv[3]) : QString();
  QDir::setCurrent(folder.path());

  return umbrane::screenshots::UntilAPictureIsNotSaved([&] {
    if (!splashPicture.isEmpty()) {
      umbrane::builtin_pictures::InitBuiltinPictures();
      umbrane::StartUpFrm splash(QImage(QString::fromLatin1(umbrane::builtin_pictures::kSplash)));
      splash.Show();
      Settle();
      umbrane::screenshots::SaveWhole(splash.grab().toImage(), splashPicture);
      // Stopped by hand, because the splash is closed here and not by its own seventh tick.
      splash.Timer1.stop();
      splash.close();
    }

    // Declared before the window that is built on it, so the model is destroyed last.
    umbrane::SiteModel model;
    umbrane::MainWorkingFrm window(model);
    window.Show();
    // Each outline repeats its first corner to close the ring: a 20 by 10 footprint here, 20 by 25
    // in the next call.
    umbrane::testing::AppendBuilding(model.buildings, {{-10, -20}, {10, -20}, {10, -10}, {-10, -10}, {-10, -20}}, 30);
    umbrane::testing::AppendBuilding(model.buildings, {{30, 15}, {50, 15}, {50, 40}, {30, 40}, {30, 15}}, 12);
    window.LatDataTxt->SetText("35.5");
    window.LonDataTxt->SetText("139.5");
    window.DateLbl->SetCaption("2024/12/21");
    window.TimeScl->SetValue(120);
    window.ShowInputBillTopArea(-1);
    Settle();
    umbrane::screenshots::SaveWhole(window.grab().toImage(), before);
    {
      // Lives only for this block, so the pause-free waits cover the computation and end before
      // the next Settle.
      umbrane::ScopedPauseFreeWaits noPauses;
      window.ComputeAreaOneTimeSunLightCmd_Click();
    }
    Settle();
    umbrane::screenshots::SaveWhole(window.grab().toImage(), after);
    return 0;
  });
}
