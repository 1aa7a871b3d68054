/*
 * Lets the user type a roof height for the selected building and stores it in the owner's building
 * table. The menu handler raises gHeightDialogMode and shows the dialog, Form_Load reads that flag
 * to decide what to put in the box, and closing lowers it again. The selection is not remembered
 * here: loading and confirming each read it afresh from the owner, so the two may see different
 * buildings.
 */
#include "mainwindow/set_building_height_frm.h"

#include <QPalette>

#include "core/computation_busy.h"
#include "core/number_text.h"
#include "core/site_model.h"
#include "mainwindow/main_working_frm.h"
#include "buildings/building_height.h"
#include "buildings/outline_edits.h"
#include "mainwindow/program_state.h"
#include "platform/container_units.h"
#include "platform/label.h"
#include "platform/ss_command.h"
#include "platform/text_box.h"
#include "platform/units.h"

namespace umbrane {
namespace {

// An OleColor keeps blue in its high colour byte, as 0x00BBGGRR, so C0 is the blue part and red
// and green are 0.
constexpr OleColor kTextColor = 0x00C00000;  // dark blue
constexpr int kEnterKey = 13;
// The constructor sets this as the object name and the menu handler searches for it; the two must
// agree, or each menu click would build another dialog.
const QString kHeightDialogName = QStringLiteral("SetBuildingHeightFrm");

FontSpec DialogFont(double points, bool bold) {
  FontSpec font;
  font.sizePoints = points;
  font.bold = bold;
  return font;
}


}  // namespace

SetBuildingHeightFrm::SetBuildingHeightFrm(MainWorkingFrm& owner, BuildingTable& buildings)
    : Form(&owner), owner_(owner), buildings_(buildings) {
  setObjectName(kHeightDialogName);
  SetCaption(QStringLiteral("高さ入力"));
  SetClientSizeTwips(3285, 525);
  SetBorderStyle(FormBorder::kFixedDialog);

  Label1 = new Label(this, QStringLiteral("高さ"));
  MoveInTwips(Label1, 120, 120, 495, 315);
  Label1->SetFontSpec(DialogFont(12, true));
  Label1->SetForeColor(kTextColor);

  HeightTxt = new TextBox(this);
  MoveInTwips(HeightTxt, 720, 60, 915, 375);
  HeightTxt->SetFontSpec(DialogFont(11.25, true));
  QPalette textColors = HeightTxt->palette();
  textColors.setColor(QPalette::Text, ToQColor(kTextColor));
  HeightTxt->setPalette(textColors);
  // Enter confirms, as the default button does in a dialog.
  HeightTxt->KeyDown = [this](int keyCode, int) {
    if (keyCode == kEnterKey) OKCmd_Click();
  };

  Label2 = new Label(this, QStringLiteral("ｍ"));
  MoveInTwips(Label2, 1680, 120, 375, 375);
  Label2->SetFontSpec(DialogFont(12, true));
  Label2->SetForeColor(kTextColor);

  OKCmd = new SSCommand(this, QStringLiteral("OK(&Y)"));
  MoveInTwips(OKCmd, 2220, 60, 855, 375);
  OKCmd->SetFontSpec(DialogFont(11.25, false));
  OKCmd->setDefault(true);
  OKCmd->Click = [this] { OKCmd_Click(); };
}

void SetBuildingHeightFrm::Form_Load() {
  // Every load starts from the design's text, as a freshly loaded window would.
  HeightTxt->SetText(QStringLiteral("10"));
  MoveTwips(4000, 2000);
  // Without the flag at -1, or without an active building, the box keeps the "10" set above.
  if (gHeightDialogMode != -1) return;
  const int selected = owner_.pActiveBuildingNum;
  const BuildingTable& buildings = buildings_;
  if (!IsActiveBuilding(buildings, selected)) return;
  HeightTxt->SetText(QString::fromStdString(FormatTextBoxNumber(buildings.gFlatTopHeight[selected])));
}

void SetBuildingHeightFrm::OKCmd_Click() {
  // The running computation keeps the heights it started with.
  if (IsComputationBusy()) return;
  const int index = owner_.pActiveBuildingNum;
  BuildingTable& buildings = buildings_;
  // Text that yields no height leaves the table alone, yet the dialog still closes below.
  const std::optional<float> height = HeightFromText(HeightTxt->Text().toStdString());
  // The selection may have gone while the dialog was open; then nothing is stored.
  if (height && IsActiveBuilding(buildings, index)) {
    // The comparison has to come before Set, which would make both sides equal. Confirming 10 over
    // a stored 10 counts no edit; 12 over 10 counts one.
    if (buildings.gFlatTopHeight[index] != *height) owner_.CountPlanEdit();
    buildings.gFlatTopHeight.Set(index, *height);
    owner_.ShowInputBillTopArea(index);
  }
  Unload();
}

// Leaves cancel as it came, so this dialog does not hold up the closing.
void SetBuildingHeightFrm::Form_QueryUnload(bool& /*cancel*/, UnloadMode /*mode*/) { gHeightDialogMode = 0; }

void MainWorkingFrm::SetBuildingHeightMenu_Click() {
  if (IsComputationBusy() || !IsActiveBuilding(model_.buildings, pActiveBuildingNum)) return;
  // Raised before the dialog is shown, because Form_Load looks at it to pick the starting text.
  gHeightDialogMode = -1;
  // One dialog per window; showing it again only brings it to the front.
  auto* dialog = static_cast<SetBuildingHeightFrm*>(findChild<Form*>(kHeightDialogName));
  // The constructor passes this window on as the parent, which is why findChild meets the same
  // dialog next time.
  if (dialog == nullptr) dialog = new SetBuildingHeightFrm(*this, model_.buildings);
  dialog->Show(this);
}

}  // namespace umbrane
