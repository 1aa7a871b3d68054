// Developer tool, not a test: plays each demo window on the display it is given (a virtual
// one under Xvfb, say) and saves a numbered sequence of what a user sees as PNG files in the
// named folder: the start panel, then scenes 0 to 6 at moments where their panels, pens and
// lines show. The scene ticks are driven one by one, so the whole run takes seconds.
//   umbrane_demo_window_screenshots FOLDER
// The main window's half of the demonstration, after the hand-over, is played from
// ShotHost::DemoBuildingsHandedOver once the main window takes it over.
#include <QApplication>
#include <QDir>
#include <cstdio>

#include "commandline/usage.h"
#include "core/program_flags.h"
#include "core/site_model.h"
#include "core/startup_tables.h"
#include "demo/model/demo_state.h"
#include "demo/window/demo_main_host.h"
#include "demo/window/input_demo_line_frm.h"
#include "platform/runtime_setup.h"
#include "platform/tests/screenshot_capture.h"
#include "messagetext/name_in_message.h"
#include "processstart/process_start.h"
#include "processstart/runtime_folder_for_the_start.h"

namespace {

// Saves what the screen shows of the window and says so on the console.
void Save(QWidget& widget, const QString& folder, const QString& name) {
  umbrane::screenshots::Save(widget, folder, qPrintable(name));
  std::printf("saved %s\n", qPrintable(messagetext::NameInMessage(folder + "/" + name)));
}

class ShotHost : public umbrane::DemoMainHost {
 public:
  ShotHost() { umbrane::InitDisplayScaleTable(model.zoom); }
  umbrane::Form& DemoOwner() override { return owner; }
  umbrane::SiteModel& HandOverTarget() override { return model; }
  bool AnyComputationBusy() const override { return false; }
  void DemoBuildingsHandedOver() override { ++handOvers; }

  umbrane::Form owner;
  umbrane::SiteModel model;
  int handOvers = 0;
};

// The moments shot in each demo: scene and tick within it (0 is the scene's first tick).
struct Moment {
  int scene;
  int tick;
  const char* name;
};
constexpr Moment kMoments[] = {
    {0, 0, "scene0_file_menu"},  {1, 5, "scene1_altitudes"},  {2, 12, "scene2_early"},
    {2, 30, "scene2_late"},      {3, 9, "scene3_walls"},      {4, 1, "scene4_lines"},
    {5, 1, "scene5_plan"},       {6, 1, "scene6_close"},
};

bool PlayDemo(int demo, const QString& out) {
  ShotHost host;
  umbrane::gDemoMode = -1;
  umbrane::gDemoNumber = static_cast<std::int16_t>(demo);
  umbrane::InputDemoLineFrm window(host);
  window.Show(&host.owner);
  const QString prefix = QStringLiteral("demo%1_").arg(demo);
  int shot = 0;
  Save(window, out, prefix + QStringLiteral("%1_start_panel.png").arg(shot++, 2, 10, QChar('0')));
  window.NextCmd_Click();
  for (const Moment& moment : kMoments) {
    const umbrane::DemoScenePlayer& player = window.Player();
    while (window.IsLoaded() &&
           (player.mSceneIndex < moment.scene || (player.mSceneIndex == moment.scene && player.mSceneTick <= moment.tick))) {
      demo == 1 ? window.ResidentTmr_Timer() : window.Resident2Tmr_Timer();
    }
    if (!window.IsLoaded()) break;
    Save(window, out, prefix + QStringLiteral("%1_%2.png").arg(shot++, 2, 10, QChar('0')).arg(moment.name));
  }
  while (window.IsLoaded()) demo == 1 ? window.ResidentTmr_Timer() : window.Resident2Tmr_Timer();
  std::printf("demo %d handed over %d time(s)\n", demo, host.handOvers);
  if (host.handOvers == 1) return true;
  std::fprintf(stderr, "%s: demo %d handed over %d times, not once\n", program_invocation_short_name, demo, host.handOvers);
  return false;
}

}  // namespace

int main(int argc, char* argv[]) {
  processstart::PrepareProcess();
  constexpr umbrane::commandline::Usage kUsage{"umbrane_demo_window_screenshots",
                                               "usage: umbrane_demo_window_screenshots FOLDER\n"};
  if (const auto answered = umbrane::commandline::AnswerCommandLine(kUsage, argc, argv, {}, {1, 1})) return *answered;
  processstart::StartedWithItsOwnRuntimeFolder<QApplication> application(argc, argv);
  umbrane::SetUpRuntime(QStringLiteral("日照障害予測"));
  const QString out = QDir::current().absoluteFilePath(QString::fromLocal8Bit(argv[1]));
  if (!umbrane::screenshots::OutputFolderMade(out)) return 1;
  return umbrane::screenshots::UntilAPictureIsNotSaved([&] {
    bool handedOverOnce = true;
    for (int demo : {1, 2}) handedOverOnce = PlayDemo(demo, out) && handedOverOnce;
    return handedOverOnce ? 0 : 1;
  });
}
