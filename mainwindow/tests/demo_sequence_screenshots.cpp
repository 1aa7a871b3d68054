// Developer tool, not a test: plays a demo on the manual clock from its button on the main
// window, through the demo window's scenes and hand-over, to the end of the main window's
// stage 3, and saves numbered PNG files of what a user sees, to check the look by eye. Run
// it on a display (for example a virtual one) from the staged application folder.
//   umbrane_demo_sequence_screenshots <output folder> [demo 1 or 2]
#include <QApplication>
#include <QDir>
#include <cstdio>
#include <cstring>
#include <functional>

#include "commandline/usage.h"
#include "core/site_model.h"
#include "mainwindow/main_window_controls.h"
#include "mainwindow/main_working_frm.h"
#include "demo/window/input_demo_line_frm.h"
#include "mainwindow/program_start.h"
#include "platform/command_button.h"
#include "platform/manual_clock.h"
#include "platform/runtime_setup.h"
#include "platform/tests/screenshot_save.h"
#include "results/skyplot/sky_plot_frm.h"
#include "processstart/runtime_folder_for_the_start.h"

namespace {

umbrane::SkyPlotFrm* ShownSkyPlot() {
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (auto* sky = qobject_cast<umbrane::SkyPlotFrm*>(top); sky != nullptr && sky->isVisible()) return sky;
  }
  return nullptr;
}

}  // namespace

int main(int argc, char* argv[]) {
  umbrane::PrepareProgramProcess();
  constexpr umbrane::commandline::Usage kUsage{"umbrane_demo_sequence_screenshots",
                                               "usage: umbrane_demo_sequence_screenshots FOLDER [1|2]\n"};
  if (const auto answered = umbrane::commandline::AnswerCommandLine(kUsage, argc, argv, {}, {1, 2})) return *answered;
  // Any other demo would be played as the first.
  if (argc > 2 && std::strcmp(argv[2], "1") != 0 && std::strcmp(argv[2], "2") != 0) {
    return umbrane::commandline::RefuseWithUsage(kUsage);
  }
  processstart::StartedWithItsOwnRuntimeFolder<QApplication> application(argc, argv);
  umbrane::SetUpRuntime(QStringLiteral("日照障害予測"));
  const QDir output(QDir::current().absoluteFilePath(argv[1]));
  // A folder that cannot be made says so at the first picture's save.
  if (!umbrane::screenshots::OutputFolderMade(output.path())) return 1;
  const int demo = argc > 2 ? argv[2][0] - '0' : 1;
  umbrane::ManualClock clock;

  return umbrane::screenshots::UntilAPictureIsNotSaved([&] {
    umbrane::SiteModel model;
    umbrane::MainWorkingFrm window(model);
    window.Show();
    window.LatDataTxt->SetText("35.5");
    window.LonDataTxt->SetText("139.5");
    window.DateLbl->SetCaption("2024/12/21");

    int shot = 0;
    const auto save = [&](QWidget& widget, const char* what) {
      for (int k = 0; k < 20; ++k) QCoreApplication::processEvents();
      umbrane::screenshots::SaveWhole(widget.grab().toImage(),
                                    output.filePath(QStringLiteral("%1-%2.png").arg(++shot, 2, 10, QChar('0')).arg(what)));
    };
    const auto until = [&](const std::function<bool()>& done) { return clock.AdvanceUntil(done, 120'000); };

    save(window, "main-window");
    (demo == 2 ? window.ThreeDExsample2Cmd : window.ThreeDExsampleCmd)->click();
    umbrane::InputDemoLineFrm* demoWindow = window.DemoWindow();
    if (demoWindow == nullptr) {
      std::fprintf(stderr, "%s: the demo's button opened no demo window\n", program_invocation_short_name);
      return 1;
    }
    save(*demoWindow, "demo-window-start");
    demoWindow->NextCmd->click();
    until([&] { return !demoWindow->IsLoaded(); });
    save(window, "handed-over");
    until([&] { return window.PopupMenuPnl[0]->isVisible(); });
    save(window, "stage1-panels");
    until([] { return ShownSkyPlot() != nullptr; });
    clock.Advance(8000);
    if (umbrane::SkyPlotFrm* sky = ShownSkyPlot()) save(*sky, "sky-plot-demo");
    until([&] { return window.PopupMenuPnl[1]->isVisible(); });
    save(window, "stage2-panels");
    until([&] { return window.OneTimeShown(); });
    save(window, "one-time-result");
    until([&] { return window.PopupMenuPnl[2]->isVisible(); });
    save(window, "stage3-panels");
    until([&] { return window.MeanShown(); });
    save(window, "daily-mean-result");
    return 0;
  });
}
