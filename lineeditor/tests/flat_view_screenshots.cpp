#include "lineeditor/tests/flat_view_screenshots.h"

#include <QAction>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <utility>

#include "lineeditor/input_line_frm.h"
#include "platform/tests/screenshot_capture.h"
#include "platform/command_button.h"
#include "platform/menus.h"
#include "platform/mouse_events.h"
#include "platform/picture_box.h"
#include "platform/scripted_dialogs.h"
#include "platform/ss_ribbon.h"
#include "platform/text_box.h"

namespace umbrane {
namespace {

void TurnDial(InputLineFrm& editor, const char* angle) {
  editor.AzimusTxt->SetText(QString::fromLatin1(angle));
  editor.AzimusTxt_KeyDown(13, 0);
}

// A double-click in the select mode at the middle of roof's footprint, as drawn.
void SelectFootprint(InputLineFrm& editor, int roof) {
  const LineEditorState& state = editor.State();
  const int start = state.lines.gEachTopAreaStartNum[roof];
  const int corners = state.lines.gEachTopAreaPointNum[roof] - 1;
  float x = 0.0f;
  float y = 0.0f;
  for (int slot = start; slot < start + corners; ++slot) {
    x += state.lines.gFlatTopAreaX[slot] * state.pFlatMapRate / corners;
    y += state.lines.gFlatTopAreaY[slot] * state.pFlatMapRate / corners;
  }
  editor.InputModeRbn[0]->SetValue(kRibbonDown);
  editor.PhotoPic->MouseDown(kLeftButton, 0, x, y);
  editor.PhotoPic->MouseUp(kLeftButton, 0, x, y);
  editor.PhotoPic->DblClick();
  editor.PhotoPic->MouseUp(kLeftButton, 0, x, y);
}

// A pen press whose tip lies at (x, y) of the photograph.
void PenPress(InputLineFrm& editor, float x, float y) {
  editor.PhotoPic->MouseMove(0, 0, x + 14, y - 14);
  editor.PhotoPic->MouseDown(kLeftButton, 0, x + 14, y - 14);
  editor.PhotoPic->MouseUp(kLeftButton, 0, x + 14, y - 14);
}

// A camera picture's size with a light roof block and its darker wall in the middle, so the
// traced lines sit on something.
QImage LargeCameraPicture() {
  QImage picture(7360, 4912, QImage::Format_RGB32);
  picture.fill(qRgb(80, 84, 78));
  QPainter painter(&picture);
  painter.fillRect(QRect(3580, 2316, 260, 180), qRgb(214, 210, 206));
  painter.fillRect(QRect(3584, 2496, 252, 120), qRgb(168, 165, 162));
  return picture;
}

}  // namespace

void SaveLargePhotographFlatView(InputLineFrm& editor, const QString& folder) {
  const QString path = QDir::current().absoluteFilePath(QStringLiteral("camera-7360x4912.jpg"));
  screenshots::SaveWhole(LargeCameraPicture(), path, "JPEG");
  {
    ScriptedDialogs dialogs;
    dialogs.QueueOpenAnswer(FileDialogResult::Chosen(path));
    editor.OPenPhotoMenu->Action()->trigger();
  }
  editor.VerHeightmTxt->SetText(QStringLiteral("589"));
  editor.IncliHeightmTxt->SetText(QStringLiteral("134"));
  editor.VerHeightTxt->SetText(QStringLiteral("1932"));
  editor.IncliHeightTxt->SetText(QStringLiteral("440"));
  // The block's roof, photo x -100..160 and y 140..-40, and a wall line down its left side.
  editor.InputModeRbn[2]->SetValue(kRibbonDown);
  for (const auto& [x, y] : {std::pair{-100.0f, 140.0f}, {160.0f, 140.0f}, {160.0f, -40.0f}, {-100.0f, -40.0f}}) {
    PenPress(editor, x, y);
  }
  PenPress(editor, -98.0f, 140.0f);
  editor.InputModeRbn[3]->SetValue(kRibbonDown);
  editor.PhotoPic->MouseDown(kLeftButton, 0, 30 + 14, 50 - 14);
  editor.PhotoPic->MouseUp(kLeftButton, 0, 30 + 14, 50 - 14);
  editor.PhotoPic->DblClick();
  editor.PhotoPic->MouseUp(kLeftButton, 0, 30 + 14, 50 - 14);
  PenPress(editor, -100.0f, -40.0f);
  PenPress(editor, -96.0f, -160.0f);
  screenshots::Save(editor, folder, "large_photograph_slope.png");
  editor.SlopeOrFlatRbn[1]->SetValue(kRibbonDown);
  screenshots::Save(editor, folder, "large_photograph_flat.png");
  // Sample set 2 again, whose hand-over closes the tour without a save question; the lines
  // traced here are given up first, or the sample would ask to save them.
  editor.StopDrawLineMenu->Action()->trigger();
  editor.LoadSample2PhotoMenu->Action()->trigger();
  editor.LoadSample2DataMenu->Action()->trigger();
  editor.SlopeOrFlatRbn[1]->SetValue(kRibbonDown);
}

void SaveFlatViewScreenshots(InputLineFrm& editor, const QString& folder) {
  editor.LoadSamplePhotoMenu->Action()->trigger();
  editor.LoadSampleDataMenu->Action()->trigger();
  editor.SlopeOrFlatRbn[1]->SetValue(kRibbonDown);
  screenshots::Save(editor, folder, "flat_set_1.png");
  SelectFootprint(editor, 2);
  screenshots::Save(editor, folder, "flat_set_1_highlighted.png");
  TurnDial(editor, "30");
  screenshots::Save(editor, folder, "flat_set_1_north_30.png");
  TurnDial(editor, "0");
  // A corner of the highlighted footprint dragged, the drag ended by a right click whose
  // edit menu takes the mouse: the plan drawn again, no trace of the drag's own drawing.
  SelectFootprint(editor, 2);
  editor.InputModeRbn[4]->SetValue(kRibbonDown);
  const LineEditorState& state = editor.State();
  const int corner = state.lines.gEachTopAreaStartNum[2] + 1;
  const float x = state.lines.gFlatTopAreaX[corner] * state.pFlatMapRate + 13;
  const float y = state.lines.gFlatTopAreaY[corner] * state.pFlatMapRate - 13;
  editor.PhotoPic->MouseDown(kLeftButton, 0, x, y);
  for (int step = 1; step <= 6; ++step) editor.PhotoPic->MouseMove(kLeftButton, 0, x + 5 * step, y - 4 * step);
  editor.PhotoPic->LostCapture(kLeftButton);
  editor.PhotoPic->MouseMove(0, 0, x + 80, y + 60);
  screenshots::Save(editor, folder, "flat_drag_ended_by_popup.png");
  // Back in the slope view, the photo button puts the photograph under the lines again.
  editor.SlopeOrFlatRbn[0]->SetValue(kRibbonDown);
  editor.ClearPhotoCmd->click();
  editor.ClearPhotoCmd->click();
  screenshots::Save(editor, folder, "photo_back_after_flat_view.png");

  editor.LoadSample2PhotoMenu->Action()->trigger();
  editor.LoadSample2DataMenu->Action()->trigger();
  editor.SlopeOrFlatRbn[1]->SetValue(kRibbonDown);
  screenshots::Save(editor, folder, "flat_set_2.png");
}

}  // namespace umbrane
