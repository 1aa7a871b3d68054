// The input-mode ribbons: which mode a mouse action on the picture works in, with its
// pointer. The edit menu's mode entries share the per-mode work; the ribbons add the
// altitude check the drawing modes need and the one-click mode the menu does not offer.
#include "core/number_text.h"
#include "lineeditor/input_line_frm.h"
#include "obliqueedit/geometry/image_altitude_check.h"
#include "platform/dialogs.h"
#include "platform/picture_box.h"
#include "platform/ss_ribbon.h"
#include "platform/text_box.h"

namespace umbrane {

bool InputLineFrm::ImageHeightsUsable() {
  const ImageHeightCheck check = CheckImageHeights(LeadingNumber(VerHeightTxt->Text().toStdString()),
                                                   LeadingNumber(IncliHeightTxt->Text().toStdString()));
  if (check == ImageHeightCheck::Ok) return true;
  const std::string_view message = ImageHeightCheckMessage(check);
  MsgBox(QString::fromUtf8(message.data(), static_cast<int>(message.size())));
  return false;
}

void InputLineFrm::SelectRoof(int roof) {
  // A started wall line belongs to the roof it was started on; any other selection drops it.
  if (roof != state_.pActiveTopArea) state_.mWallState = 0;
  state_.pActiveTopArea = static_cast<std::int16_t>(roof);
}

void InputLineFrm::InputModeRbn_Click(int index, int value) {
  if (state_.mViewMode == kSlopeView) {
    if (value == kRibbonUp) {
      SetDefaultPointers();
      state_.mInputMode = 0;
      return;
    }
    if ((index == 2 || index == 3 || index == 7) && !ImageHeightsUsable()) {
      InputModeRbn[index]->SetValue(kRibbonUp);
      return;
    }
    switch (index) {
      case 1:
        SetModePointer(QStringLiteral("\\ico\\Magnify.cur"));
        state_.mInputMode = 1;
        state_.mOutline.mLineCount = 0;
        return;
      case 7:
        SetModePointer(QStringLiteral("\\ico\\ARW10NW2.ICO"));
        state_.mInputMode = 7;
        state_.mOutline.mLineCount = 0;
        return;
      default:
        InputModeMenu_Click(index);
        return;
    }
  }
  if (state_.mViewMode != kFlatView || value != kRibbonDown) return;
  if (index == 4) {
    SetModePointer(QStringLiteral("\\ico\\MovePen.ICO"));
    state_.mInputMode = 4;
  } else if (index == 0 || index == 1) {
    InputModeMenu_Click(index);
  }
}

}  // namespace umbrane
