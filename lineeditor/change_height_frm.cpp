#include "lineeditor/change_height_frm.h"

#include <QPalette>

#include "buildings/building_height.h"
#include "core/number_text.h"
#include "lineeditor/input_line_frm.h"
#include "obliqueedit/tables/edit_count.h"
#include "platform/command_button.h"
#include "platform/container_units.h"
#include "platform/label.h"
#include "platform/text_box.h"

namespace umbrane {
namespace {

constexpr OleColor kTextColour = 0xC00000;

FontSpec BoldFont(double points) { return FontSpec{.sizePoints = points, .bold = true}; }

bool IsSelectableRoof(const LineEditorState& state, int roof) {
  return roof >= 0 && roof < state.lines.gEachTopAreaNumber;
}

}  // namespace

ChangeHeightFrm::ChangeHeightFrm(InputLineFrm& editor) : Form(&editor), editor_(editor) {
  SetCaption(QStringLiteral("高さ変更"));
  SetClientSizeTwips(2340, 480);
  SetBorderStyle(FormBorder::kFixedDialog, false);

  Label1 = new Label(this, QStringLiteral("高さ"));
  Label1->SetFontSpec(BoldFont(11.25));
  Label1->SetForeColor(kTextColour);
  MoveInTwips(Label1, 0, 60, 480, 315);

  HeightTxt = new TextBox(this);
  HeightTxt->SetFontSpec(BoldFont(12));
  QPalette colours = HeightTxt->palette();
  colours.setColor(QPalette::Text, ToQColor(kTextColour));
  HeightTxt->setPalette(colours);
  MoveInTwips(HeightTxt, 480, 60, 735, 315);
  HeightTxt->SetText(QStringLiteral("0"));

  Label2 = new Label(this, QStringLiteral("ｍ"));
  Label2->SetFontSpec(BoldFont(12));
  Label2->SetForeColor(kTextColour);
  MoveInTwips(Label2, 1260, 60, 315, 315);

  OKCmd = new CommandButton(this, QStringLiteral("OK"));
  OKCmd->SetFontSpec(BoldFont(11.25));
  OKCmd->SetForeColor(kTextColour);
  MoveInTwips(OKCmd, 1620, 60, 615, 315);
  OKCmd->Click = [this] { OKCmd_Click(); };
}

void ChangeHeightFrm::Form_Load() {
  MoveTwips(3000, 1000);
  const LineEditorState& state = editor_.State();
  HeightTxt->SetText(QString::fromStdString(
      FormatWithPattern(state.lines.gFlatTopHeight[state.pActiveTopArea], "###0.0")));
}

void ChangeHeightFrm::OKCmd_Click() {
  LineEditorState& state = editor_.State();
  const int roof = state.pActiveTopArea;
  // The selection may have gone while the dialog was open, and a number beyond a float
  // has no height to store: then nothing changes.
  const std::optional<float> height = HeightFromText(HeightTxt->Text().toStdString());
  if (height && IsSelectableRoof(state, roof)) {
    if (state.lines.gFlatTopHeight[roof] != *height) CountEdit(state.mEditCount);
    state.lines.gFlatTopHeight.Set(roof, *height);
    // The dialog stays open across a switch back to the photograph: the plan is redrawn
    // only where it shows, never over the photograph and its lines.
    if (state.mViewMode == kFlatView) editor_.ShowFlatLineMap(roof);
  }
  Unload();
}

}  // namespace umbrane
