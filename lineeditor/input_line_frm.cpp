// The editor window's life cycle: loading, the first activation, the close button with its
// hand-over to the main window, the unload question, and the entries of the edit and help
// menus.
#include "lineeditor/input_line_frm.h"

#include "assets/builtin_pictures.h"
#include "core/computation_busy.h"
#include "core/program_flags.h"
#include "core/startup_tables.h"
#include "datafiles/line_data_file.h"
#include "lineeditor/change_height_frm.h"
#include "lineeditor/hand_over_copy.h"
#include "lineeditor/line_window_layout.h"
#include "obliqueedit/tables/edit_count.h"
#include "obliqueedit/geometry/flat_zoom_table.h"
#include "obliqueedit/geometry/oblique_view_geometry.h"
#include "obliqueedit/geometry/plan_conversion.h"
#include "platform/app_folder.h"
#include "platform/container_units.h"
#include "platform/dialogs.h"
#include "platform/image_control.h"
#include "platform/menus.h"
#include "platform/picture_box.h"
#include "platform/pointer_cursor.h"
#include "platform/save_failure_message.h"
#include "platform/ss_ribbon.h"
#include "platform/text_box.h"
#include "platform/units.h"
#include "results/manual/manual_viewer_frm.h"

namespace umbrane {
namespace {

const QString kSaveQuestion = QStringLiteral("変更を保存しますか？");
const QString kHandOverCopyNotSaved = QStringLiteral("次回のためのラインデータを保存できませんでした。");
constexpr int kHandOverRetryMilliseconds = 1000;

}  // namespace

InputLineFrm::InputLineFrm(LineEditorHost& host, LineEditorState& state)
    : Form(&host.EditorOwner()), host_(host), state_(state) {
  builtin_pictures::InitBuiltinPictures();
  setObjectName(QStringLiteral("InputLineFrm"));
  SetBackColor(kLineWindowBackColour);
  BuildControls();
  SetBorderStyle(FormBorder::kFixedSingle);
  SamplePic1 = QImage(QString::fromLatin1(builtin_pictures::kSamplePhoto1));
  SamplePic2 = QImage(QString::fromLatin1(builtin_pictures::kSamplePhoto2));
  ConnectHandlers();
  handOverRetry_.Elapsed = [this] {
    handOverRetry_.SetInterval(0);
    CloseCmd_Click();
  };
  handOverRetry_.SetInterval(0);
}

InputLineFrm::~InputLineFrm() = default;

void InputLineFrm::Form_Load() {
  MovePixels(0, 0);

  // Every opening shows the designed contents. The altitude boxes are emptied with their
  // change handling held back: a focus kind kept from an earlier opening would otherwise
  // mirror the emptied box into its partner.
  restoringDesign_ = true;
  SetCaption(QStringLiteral("InputLine"));
  for (TextBox* box : {VerHeightmTxt, IncliHeightmTxt, VerHeightTxt, IncliHeightTxt, HeightTxt}) box->SetText({});
  AzimusTxt->SetText(QStringLiteral("0"));
  restoringDesign_ = false;
  // The window object and the editor state outlive a close: the mode, its ribbon and
  // pointer and the photo button start again as designed, the photograph shown.
  ReturnToModeZero();
  ShowPhotoButtonAsDesigned();
  PhotoPic->canvas().SetPicture(QImage());
  PhotoPic2.SetPicture(QImage());
  PlacePhoto({kDesignedPhotoLeftTwips / kTwipsPerPixel, kDesignedPhotoTopTwips / kTwipsPerPixel,
              kDesignedPhotoWidthTwips / kTwipsPerPixel, kDesignedPhotoHeightTwips / kTwipsPerPixel});

  // Image coordinates: one unit per pixel, origin at the centre, y up.
  const Canvas& photo = PhotoPic->canvas();
  const int width = photo.PixelWidth();
  const int height = photo.PixelHeight();
  PhotoPic2.Resize(width, height);
  for (Canvas* canvas : {&PhotoPic->canvas(), &PhotoPic2}) canvas->Scale(-width / 2.0, height / 2.0, width, -height);
  flatFrameShown_ = false;

  state_.lines.gEachTopAreaNumber = 0;
  SelectRoof(-1);
  state_.mFirstActivate = -1;
  PhotoPic->canvas().SetDrawWidth(2);
  PhotoPic->canvas().SetDrawMode(DrawMode::kXorPen);

  Canvas& dial = AzimusPic->canvas();
  dial.Scale(-100, 100, 200, -200);
  dial.Cls();
  // The face is drawn over the dial's own scale, so its ring is where the marker runs.
  dial.PaintPicture(QImage(QString::fromLatin1(builtin_pictures::kNorthDial)), -100, 100, 200, -200);
  // The marker's designed place is the top of the ring; it is put exactly there.
  PlaceMarker(MarkerPlaceForBearing(0.0));

  ResetAllDataBuildingData();
  InitFlatScaleTable(TheFlatZoom().gFlatScaleTable);
  InitBillColorTable(state_.colors);

  state_.mEditCount = 0;
  state_.mSampleShown = 0;
  state_.mDataFileName = "*.dat";
  Remove1TopAreaMenu->SetEnabled(false);
}

void InputLineFrm::Form_Activate() {
  if (state_.mFirstActivate != -1) return;
  PressViewRibbon(0);
  state_.mFirstActivate = 0;
  if (gTempLineDataReady == -1) LoadTempLineData();
}

// ---- close button and hand-over

void InputLineFrm::CloseCmd_Click() {
  // The main window's tables must not change under a running computation: the hand-over
  // waits and tries again a second later, once at a time.
  if (IsComputationBusy()) {
    if (handOverRetry_.Interval() == 0) handOverRetry_.SetInterval(kHandOverRetryMilliseconds);
    return;
  }
  handOverRetry_.SetInterval(0);

  // Without a roof to give there is no plan to compute, and no altitudes to ask for.
  if (CountRoofsToHandOver(state_.lines) > 0 && SlopeOrFlatRbn[1]->Value() != kRibbonDown) {
    PressViewRibbon(1);
    // A refused altitude check leaves no computed plan: roofs would reach the main window
    // at stale or empty places, so the editor stays open.
    if (state_.mViewMode != kFlatView) return;
  }
  if (HasUnsavedEdits() && SavedOnRequest()) return;
  // With nothing handed over, the last hand-over's copy stays the one the next opening
  // reloads.
  if (HandOverToMainWindow()) KeepHandOverCopy();
  state_.mEditCount = 0;
  Unload();
}

bool InputLineFrm::HandOverToMainWindow() {
  SetGoogleBillTopArea(state_.lines, TheObliqueViewState().geometry.gNorthAngle);
  SiteModel& main = host_.HandOverTarget();
  // Without a roof to give, the main window keeps its buildings and its view.
  if (!CopyRoofsForHandOver(state_.lines, main.buildings)) return false;
  const MainZoomAfterHandOver zoom = HandOverZoomStep(TheFlatZoom().gFlatScaleNum, main.zoom);
  main.view.gScaleFacterNum = static_cast<std::int16_t>(zoom.step);
  main.view.gDisplayScaleRate = zoom.scale;
  host_.BuildingsHandedOver();
  return true;
}

void InputLineFrm::KeepHandOverCopy() {
  int systemError = 0;
  const bool saved = SaveTempLineData(&systemError);
  gTempLineDataReady = LineDataReadyFlagAfterHandOver(saved);
  // The lines went over all the same; the user should know the next opening starts empty
  // before answering a later save question on the strength of the copy.
  if (!saved) MsgBox(SaveFailureMessage(kHandOverCopyNotSaved, systemError));
}

void InputLineFrm::Form_QueryUnload(bool& cancel, UnloadMode /*mode*/) {
  if (!HasUnsavedEdits()) return;
  if (SavedOnRequest()) {
    cancel = true;
    return;
  }
  gTempLineDataReady = 0;
}

void InputLineFrm::Form_Unload(bool& /*cancel*/) {
  // Closing by the title bar gives up a hand-over that was waiting for a computation.
  handOverRetry_.SetInterval(0);
  if (changeHeightFrm_ && changeHeightFrm_->IsLoaded()) changeHeightFrm_->Unload();
}

bool InputLineFrm::KeepProgramForUnsavedLines() { return IsLoaded() && HasUnsavedEdits() && SavedOnRequest(); }

bool InputLineFrm::HasUnsavedEdits() const { return state_.mSampleShown == 0 && state_.mEditCount > 0; }

bool InputLineFrm::SavedOnRequest() {
  if (MsgBox(kSaveQuestion, MessageButtons::kOkCancel) != MessageResult::kOk) return false;
  SaveDataMenu_Click();
  return true;
}

bool InputLineFrm::MayReplaceTracedLines() {
  if (!HasUnsavedEdits()) return true;
  // OK saves and goes on once the lines are written; Cancel, or a save that did not
  // happen (its dialog cancelled, the file refused), leaves the traced lines in place.
  return SavedOnRequest() && !HasUnsavedEdits();
}

// ---- edit menu

void InputLineFrm::DispSlopeMapMenu_Click() {
  DispSlopeMapMenu->SetChecked(true);
  DispFlatMapMenu->SetChecked(false);
  PressViewRibbon(0);
  ReleaseViewRibbon(1);
}

void InputLineFrm::DispFlatMapMenu_Click() {
  DispSlopeMapMenu->SetChecked(false);
  DispFlatMapMenu->SetChecked(true);
  ReleaseViewRibbon(0);
  PressViewRibbon(1);
}

void InputLineFrm::StopDrawLineMenu_Click() {
  SetDefaultPointers();
  state_.mInputMode = 0;
  SelectRoof(-1);
  state_.mEditCount = 0;
  ShowModeOnRibbons();
}

void InputLineFrm::Remove1TopAreaMenu_Click() {
  if (state_.pActiveTopArea >= 0 && state_.pActiveTopArea < state_.lines.gEachTopAreaNumber) {
    CountEdit(state_.mEditCount);
  }
  RemoveOneTopArea();
  SelectRoof(-1);
  Remove1TopAreaMenu->SetEnabled(false);
  ShowSlopeLineMap(-1, -1);
}

void InputLineFrm::ChangeBillHeightMenu_Click() {
  // Without a selected roof there is no height to change.
  if (state_.pActiveTopArea < 0 || state_.pActiveTopArea >= state_.lines.gEachTopAreaNumber) return;
  if (!changeHeightFrm_) changeHeightFrm_ = new ChangeHeightFrm(*this);
  changeHeightFrm_->Show(this);
}

void InputLineFrm::HelpMenu_Click() {
  if (!manual4Frm_) {
    manual4Frm_ = new Manual4Frm([](const QString& page) { return ResolveFixedDataPath(gAppPath, page); }, this);
  }
  manual4Frm_->Show(this);
}

// ---- pointers

void InputLineFrm::SetDefaultPointers() {
  Pointer.SetKind(MousePointer::kDefault);
  PhotoPic->Pointer.SetKind(MousePointer::kDefault);
}

void InputLineFrm::ShowHourglass() {
  Pointer.SetKind(MousePointer::kHourglass);
  PhotoPic->Pointer.SetKind(MousePointer::kHourglass);
}

void InputLineFrm::SetModePointer(const QString& relativePath) {
  // A pointer file that cannot be read leaves the pointer as it was; the mode changes all
  // the same.
  const std::optional<QCursor> cursor = LoadPointerCursor(ResolveFixedDataPath(gAppPath, relativePath));
  if (!cursor) return;
  for (PointerSetting* pointer : {&Pointer, &PhotoPic->Pointer}) {
    pointer->SetIcon(*cursor);
    pointer->SetKind(MousePointer::kCustom);
  }
}

}  // namespace umbrane
