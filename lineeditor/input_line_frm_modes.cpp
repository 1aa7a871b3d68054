// The input modes: which mode a mouse action on the picture works in, with its pointer,
// chosen by the mode ribbons or the edit menu's mode entries. Both share the per-mode work;
// the ribbons add the altitude check the drawing modes need and the one-click mode the
// menu does not offer.
#include "core/number_text.h"
#include "lineeditor/input_line_frm.h"
#include "obliqueedit/geometry/image_altitude_check.h"
#include "platform/dialogs.h"
#include "platform/picture_box.h"
#include "platform/ss_ribbon.h"
#include "platform/text_box.h"

namespace umbrane {
namespace {

// The pointer of each mode, under the application folder; mode 0 has the system's own.
// The pens' drawn tips lie where the mouse handlers' corrections put the point.
const char* const kModePointerFiles[] = {
    "",
    "\\ico\\Magnify.cur",
    "\\ico\\RedPen.ICO",
    "\\ico\\BluePen.ICO",
    "\\ico\\MovePen.ICO",
    "\\ico\\AddPen.ICO",
    "\\ico\\Remove.ICO",
    "\\ico\\ARW10NW2.ICO",
};
constexpr int kModeCount = static_cast<int>(sizeof(kModePointerFiles) / sizeof(kModePointerFiles[0]));

// The edit menu's move entry in the flat view shows the point pointer instead of the pen.
const QString kFlatMoveMenuPointer = QStringLiteral("\\ico\\POINT14.ICO");

bool NeedsImageAltitudes(int mode) { return mode == 2 || mode == 3 || mode == 7; }

bool FlatViewOffersMode(int mode) { return mode == 0 || mode == 1 || mode == 4; }

}  // namespace

QString InputLineFrm::ModePointerFile(int mode) {
  if (mode < 0 || mode >= kModeCount) return {};
  return QString::fromLatin1(kModePointerFiles[mode]);
}

void InputLineFrm::ShowModePointer() {
  if (state_.mInputMode == 0) {
    SetDefaultPointers();
  } else {
    SetModePointer(ModePointerFile(state_.mInputMode));
  }
}

void InputLineFrm::ShowModeOnRibbons() {
  // The mode is in force already: the ribbons only show it, without their own handling.
  quietRibbons_ = true;
  const int mode = state_.mInputMode;
  if (mode > 0 && mode < kModeCount) {
    InputModeRbn[mode]->SetValue(kRibbonDown);
  } else {
    for (int index = 0; index < kModeCount; ++index) InputModeRbn[index]->SetValue(kRibbonUp);
  }
  quietRibbons_ = false;
}

void InputLineFrm::ShowModeInForce() {
  ShowModeOnRibbons();
  ShowModePointer();
}

void InputLineFrm::ReturnToModeZero() {
  state_.mInputMode = 0;
  state_.mOutline.mLineCount = 0;
  state_.mWallState = 0;
  state_.mDragging = 0;
  ShowModeInForce();
}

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

void InputLineFrm::ChooseSlopeMode(int mode) {
  if (mode == 0) {
    SetDefaultPointers();
    state_.mInputMode = 0;
    SelectRoof(-1);
    ShowSlopeLineMap(-1, -1);
    return;
  }
  if (mode < 0 || mode >= kModeCount) return;
  SetModePointer(ModePointerFile(mode));
  state_.mInputMode = static_cast<std::int16_t>(mode);
  // A new outline starts with each choice of the outline modes; a new wall line likewise.
  if (mode == 1 || mode == 2 || mode == 7) state_.mOutline.mLineCount = 0;
  if (mode == 3) state_.mWallState = 0;
}

void InputLineFrm::ChooseFlatMode(int mode, const QString& movePointer) {
  switch (mode) {
    case 0:
      SetDefaultPointers();
      state_.mInputMode = 0;
      SelectRoof(-1);
      ShowFlatLineMap(-1);
      return;
    case 1:
      SetModePointer(ModePointerFile(1));
      state_.mInputMode = 1;
      return;
    case 4:
      SetModePointer(movePointer);
      state_.mInputMode = 4;
      return;
    default:
      // Drawing, adding, deleting and the one-click roof work on the photograph only.
      return;
  }
}

void InputLineFrm::InputModeRbn_Click(int index, int value) {
  if (quietRibbons_) return;
  if (state_.mViewMode != kSlopeView && state_.mViewMode != kFlatView) return;
  // A released ribbon leaves no mode pressed, in either view: mode 0 under the arrow.
  if (value == kRibbonUp) {
    SetDefaultPointers();
    state_.mInputMode = 0;
    return;
  }
  if (state_.mViewMode == kSlopeView) {
    // Releasing the refused ribbon raises its release, which returns to mode 0.
    if (NeedsImageAltitudes(index) && !ImageHeightsUsable()) {
      InputModeRbn[index]->SetValue(kRibbonUp);
      return;
    }
    ChooseSlopeMode(index);
    return;
  }
  // Drawing, adding, deleting and the one-click roof work on the photograph only: their
  // ribbons do not stay down in the flat view.
  if (!FlatViewOffersMode(index)) {
    InputModeRbn[index]->SetValue(kRibbonUp);
    return;
  }
  ChooseFlatMode(index, ModePointerFile(4));
}

void InputLineFrm::InputModeMenu_Click(int index) {
  // The entries choose without the altitude check; the ribbons then show the mode chosen.
  if (state_.mViewMode == kFlatView) {
    ChooseFlatMode(index, kFlatMoveMenuPointer);
  } else if (index != 1 && index != 7) {
    // The zoom entry is the flat view's; the one-click mode has no entry.
    ChooseSlopeMode(index);
  }
  ShowModeOnRibbons();
}

}  // namespace umbrane
