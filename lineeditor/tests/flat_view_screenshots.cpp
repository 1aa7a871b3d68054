#include "lineeditor/tests/flat_view_screenshots.h"

#include <QAction>

#include "lineeditor/input_line_frm.h"
#include "platform/tests/screenshot_capture.h"
#include "platform/command_button.h"
#include "platform/menus.h"
#include "platform/mouse_events.h"
#include "platform/picture_box.h"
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

}  // namespace

bool SaveFlatViewScreenshots(InputLineFrm& editor, const QString& folder) {
  bool saved = true;
  editor.LoadSamplePhotoMenu->Action()->trigger();
  editor.LoadSampleDataMenu->Action()->trigger();
  editor.SlopeOrFlatRbn[1]->SetValue(kRibbonDown);
  saved = screenshots::Save(editor, folder, "flat_set_1.png") && saved;
  SelectFootprint(editor, 2);
  saved = screenshots::Save(editor, folder, "flat_set_1_highlighted.png") && saved;
  TurnDial(editor, "30");
  saved = screenshots::Save(editor, folder, "flat_set_1_north_30.png") && saved;
  TurnDial(editor, "0");
  // Back in the slope view, the photo button puts the photograph under the lines again.
  editor.SlopeOrFlatRbn[0]->SetValue(kRibbonDown);
  editor.ClearPhotoCmd->click();
  editor.ClearPhotoCmd->click();
  saved = screenshots::Save(editor, folder, "photo_back_after_flat_view.png") && saved;

  editor.LoadSample2PhotoMenu->Action()->trigger();
  editor.LoadSample2DataMenu->Action()->trigger();
  editor.SlopeOrFlatRbn[1]->SetValue(kRibbonDown);
  saved = screenshots::Save(editor, folder, "flat_set_2.png") && saved;
  return saved;
}

}  // namespace umbrane
