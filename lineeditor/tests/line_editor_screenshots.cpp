// Developer tool, not a test: opens the building-line editor from the main window on the
// display it is given (a virtual one under Xvfb, say) and saves what a user sees as PNG
// files in the named folder, to check the look by eye: the empty editor, its menus, both
// sample photographs with their lines, a selected roof, an outline and a wall line being
// drawn, the seven one-click picks on the first sample photograph, each sample set's flat
// view with a highlighted footprint and the plan turned north-up, the flat view after a
// large camera picture, the dial at several angles, the height dialog, the main window
// after a hand-over and the editor opened again after it.
//   umbrane_line_editor_screenshots FOLDER
#include <QApplication>
#include <QDir>
#include <QMenuBar>
#include <QTemporaryDir>
#include <cstdio>

#include "commandline/usage.h"
#include "core/site_model.h"
#include "lineeditor/change_height_frm.h"
#include "lineeditor/input_line_frm.h"
#include "lineeditor/tests/flat_view_screenshots.h"
#include "mainwindow/program_start.h"
#include "platform/tests/screenshot_capture.h"
#include "mainwindow/main_working_frm.h"
#include "platform/command_button.h"
#include "platform/menus.h"
#include "platform/picture_box.h"
#include "platform/runtime_setup.h"
#include "platform/ss_ribbon.h"
#include "platform/text_box.h"
#include "samples/sample_line_data.h"
#include "processstart/runtime_folder_for_the_start.h"

using umbrane::screenshots::Save;
using umbrane::screenshots::Settle;

namespace {

// A double-click on the photograph with the pointer at (x, y) plus the mode's tip offset.
void DoubleClick(umbrane::InputLineFrm& editor, float x, float y, float dx, float dy) {
  editor.PhotoPic->MouseDown(1, 0, x + dx, y + dy);
  editor.PhotoPic->MouseUp(1, 0, x + dx, y + dy);
  editor.PhotoPic->DblClick();
  editor.PhotoPic->MouseUp(1, 0, x + dx, y + dy);
}

// The pointer moves to (x, y) and clicks there, as a hand does, with the pens' tip offset.
void Click(umbrane::InputLineFrm& editor, float x, float y) {
  editor.PhotoPic->MouseMove(0, 0, x + 14, y - 14);
  editor.PhotoPic->MouseDown(1, 0, x + 14, y - 14);
  editor.PhotoPic->MouseUp(1, 0, x + 14, y - 14);
}

void ChooseMode(umbrane::InputLineFrm& editor, int mode) { editor.InputModeRbn[mode]->SetValue(umbrane::kRibbonDown); }

// The slope view of the first sample: a roof selected, an outline and a wall line being
// drawn, then the seven one-click picks on the photograph alone. False when no sample set
// has picks to show.
bool SaveSlopeViewEditing(umbrane::InputLineFrm& editor, const QString& out) {
  const umbrane::SampleLineDataSet* picked = nullptr;
  for (int set : {1, 2}) {
    const umbrane::SampleLineDataSet* candidate = umbrane::FindSampleLineDataSet(set);
    if (candidate != nullptr && !candidate->pickPoints.empty()) picked = candidate;
  }
  if (picked == nullptr) return false;
  editor.LoadSamplePhotoMenu->Action()->trigger();
  editor.LoadSampleDataMenu->Action()->trigger();
  ChooseMode(editor, 0);
  const umbrane::SamplePickPoint inside = picked->pickPoints[picked->pickPoints.size() - 1];
  DoubleClick(editor, static_cast<float>(inside.x), static_cast<float>(inside.y), 0, 0);
  Save(editor, out, "slope_selected_roof.png");

  // A wall line stored from the selected roof's first vertex (its height shown), and a
  // second one started from the next vertex with its rubber band.
  const umbrane::BuildingTable& lines = editor.State().lines;
  const int roof = editor.State().pActiveTopArea;
  if (roof >= 0) {
    const int start = lines.gEachTopAreaStartNum[roof];
    ChooseMode(editor, 3);
    Click(editor, lines.gTopAreaX[start], lines.gTopAreaY[start]);
    Click(editor, lines.gTopAreaX[start], lines.gTopAreaY[start] - 60);
    Click(editor, lines.gTopAreaX[start + 1], lines.gTopAreaY[start + 1]);
    editor.PhotoPic->MouseMove(0, 0, lines.gTopAreaX[start + 1] + 14 + 5, lines.gTopAreaY[start + 1] - 14 - 50);
    Save(editor, out, "slope_wall_line_in_progress.png");
  }
  ChooseMode(editor, 2);
  for (const QPointF point : {QPointF(-330, -250), QPointF(-250, -240), QPointF(-240, -300)}) {
    Click(editor, static_cast<float>(point.x()), static_cast<float>(point.y()));
  }
  editor.PhotoPic->MouseMove(0, 0, -320 + 14, -310 - 14);
  Save(editor, out, "slope_outline_in_progress.png");

  // The seven picks on a clear line model, the photograph as loaded.
  editor.LoadSamplePhotoMenu->Action()->trigger();
  editor.ShowSlopeLineMap(-1, -1);
  ChooseMode(editor, 7);
  for (std::size_t k = 0; k < picked->pickPoints.size(); ++k) {
    const umbrane::SamplePickPoint pick = picked->pickPoints[k];
    DoubleClick(editor, static_cast<float>(pick.x), static_cast<float>(pick.y), 10, -10);
    const std::string name = "one_click_pick_" + std::to_string(k + 1) + ".png";
    Save(editor, out, name.c_str());
  }
  ChooseMode(editor, 0);
  return true;
}

}  // namespace

int main(int argc, char* argv[]) {
  umbrane::PrepareProgramProcess();
  constexpr umbrane::commandline::Usage kUsage{"umbrane_line_editor_screenshots",
                                               "usage: umbrane_line_editor_screenshots FOLDER\n"};
  if (const auto answered = umbrane::commandline::AnswerCommandLine(kUsage, argc, argv, {}, {1, 1})) return *answered;
  processstart::StartedWithItsOwnRuntimeFolder<QApplication> application(argc, argv);
  umbrane::SetUpRuntime(QStringLiteral("日照障害予測"));
  const QString out = QDir::current().absoluteFilePath(argv[1]);
  if (!umbrane::screenshots::OutputFolderMade(out)) return 1;
  QTemporaryDir folder;
  QDir::setCurrent(folder.path());

  return umbrane::screenshots::UntilAPictureIsNotSaved([&] {
    umbrane::SiteModel model;
    umbrane::MainWorkingFrm window(model);
    window.Show();
    window.AroundBuildingInputMenu->Action()->trigger();
    umbrane::InputLineFrm& editor = *window.LineEditor();
    Save(editor, out, "editor_empty.png");

    for (const char* angle : {"45", "270"}) {
      editor.AzimusTxt->SetText(QString::fromLatin1(angle));
      editor.AzimusTxt_KeyDown(13, 0);
      Save(editor, out, angle[0] == '4' ? "dial_45.png" : "dial_270.png");
    }

    editor.LoadSamplePhotoMenu->Action()->trigger();
    editor.LoadSampleDataMenu->Action()->trigger();
    Save(editor, out, "sample_1.png");
    editor.LoadSample2PhotoMenu->Action()->trigger();
    editor.LoadSample2DataMenu->Action()->trigger();
    Save(editor, out, "sample_2.png");

    if (!SaveSlopeViewEditing(editor, out)) {
      std::fprintf(stderr, "%s: no sample line data set has one-click picks\n", program_invocation_short_name);
      return 1;
    }
    umbrane::SaveFlatViewScreenshots(editor, out);
    umbrane::SaveLargePhotographFlatView(editor, out);

    editor.DispFlatMapMenu->Action()->trigger();
    editor.State().pActiveTopArea = 0;
    editor.ChangeBillHeightMenu_Click();  // a double-click selection would enable the entry
    if (auto* dialog = editor.findChild<umbrane::ChangeHeightFrm*>()) Save(*dialog, out, "height_dialog.png");

    // The menus, opened one after another and grabbed with their window.
    for (umbrane::Menu* menu : {editor.OpenFileMenu, editor.EditPhotoLineMenu}) {
      menu->popup(editor.mapToGlobal(QPoint(10, 30)));
      Settle();
      umbrane::screenshots::SaveWhole(menu->grab().toImage(),
                                    out + "/menu_" + QString::number(menu == editor.OpenFileMenu ? 1 : 2) + ".png");
      menu->hide();
    }

    // Closed in the one-click mode with the photograph hidden: the next opening starts as
    // designed all the same.
    editor.SlopeOrFlatRbn[0]->SetValue(umbrane::kRibbonDown);
    ChooseMode(editor, 7);
    editor.ClearPhotoCmd->click();
    editor.CloseCmd->click();
    Save(window, out, "main_after_hand_over.png");
    window.AroundBuildingInputMenu->Action()->trigger();
    Save(editor, out, "editor_reopened.png");
    return 0;
  });
}
