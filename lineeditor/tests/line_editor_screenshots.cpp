// Developer tool, not a test: opens the building-line editor from the main window on the
// display it is given (a virtual one under Xvfb, say) and saves what a user sees as PNG
// files in the named folder, to check the look by eye: the empty editor, its menus, both
// sample photographs with their lines, the dial at several angles, the height dialog and
// the main window after a hand-over.
//   umbrane_line_editor_screenshots FOLDER
#include <QApplication>
#include <QDir>
#include <QMenuBar>
#include <QTemporaryDir>
#include <cstdio>

#include "core/site_model.h"
#include "lineeditor/change_height_frm.h"
#include "lineeditor/input_line_frm.h"
#include "lineeditor/tests/flat_view_screenshots.h"
#include "lineeditor/tests/screenshot_capture.h"
#include "mainwindow/main_working_frm.h"
#include "platform/command_button.h"
#include "platform/menus.h"
#include "platform/picture_box.h"
#include "platform/runtime_setup.h"
#include "platform/text_box.h"

using umbrane::screenshots::Save;
using umbrane::screenshots::Settle;

int main(int argc, char* argv[]) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
    return 2;
  }
  QApplication application(argc, argv);
  umbrane::SetUpRuntime(QStringLiteral("日照障害予測"));
  const QString out = QDir::current().absoluteFilePath(argv[1]);
  QDir().mkpath(out);
  QTemporaryDir folder;
  QDir::setCurrent(folder.path());

  umbrane::SiteModel model;
  umbrane::MainWorkingFrm window(model);
  window.Show();
  window.AroundBuildingInputMenu->Action()->trigger();
  umbrane::InputLineFrm& editor = *window.LineEditor();
  bool saved = Save(editor, out, "editor_empty.png");

  for (const char* angle : {"45", "270"}) {
    editor.AzimusTxt->SetText(QString::fromLatin1(angle));
    editor.AzimusTxt_KeyDown(13, 0);
    saved = Save(editor, out, angle[0] == '4' ? "dial_45.png" : "dial_270.png") && saved;
  }

  editor.LoadSamplePhotoMenu->Action()->trigger();
  editor.LoadSampleDataMenu->Action()->trigger();
  saved = Save(editor, out, "sample_1.png") && saved;
  editor.LoadSample2PhotoMenu->Action()->trigger();
  editor.LoadSample2DataMenu->Action()->trigger();
  saved = Save(editor, out, "sample_2.png") && saved;

  saved = umbrane::SaveFlatViewScreenshots(editor, out) && saved;
  editor.DispFlatMapMenu->Action()->trigger();
  editor.State().pActiveTopArea = 0;
  editor.ChangeBillHeightMenu_Click();  // a double-click selection would enable the entry
  if (auto* dialog = editor.findChild<umbrane::ChangeHeightFrm*>()) saved = Save(*dialog, out, "height_dialog.png") && saved;

  // The menus, opened one after another and grabbed with their window.
  for (umbrane::Menu* menu : {editor.OpenFileMenu, editor.EditPhotoLineMenu}) {
    menu->popup(editor.mapToGlobal(QPoint(10, 30)));
    Settle();
    saved = menu->grab().save(out + "/menu_" + QString::number(menu == editor.OpenFileMenu ? 1 : 2) + ".png") && saved;
    menu->hide();
  }

  editor.CloseCmd->click();
  saved = Save(window, out, "main_after_hand_over.png") && saved;
  return saved ? 0 : 1;
}
