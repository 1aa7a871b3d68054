// The two views of the working picture and the switch between them: the slope view (the
// photograph with the traced lines) and the flat view (the plan footprints). The drawing
// of the flat view, the highlighted slope view and the roof removal belong to the editing
// machine; their entry points are here so every caller already goes through them.
#include "core/number_text.h"
#include "lineeditor/input_line_frm.h"
#include "obliqueedit/geometry/flat_zoom_table.h"
#include "obliqueedit/geometry/image_altitude_check.h"
#include "obliqueedit/geometry/oblique_view_geometry.h"
#include "obliqueedit/geometry/plan_conversion.h"
#include "platform/dialogs.h"
#include "platform/menus.h"
#include "platform/picture_box.h"
#include "platform/ss_ribbon.h"
#include "platform/text_box.h"

namespace umbrane {
namespace {

constexpr OleColor kRoofColour = Rgb(255, 0, 200);
constexpr OleColor kWallColour = Rgb(0, 150, 255);
constexpr OleColor kViewTitleColour = 0x808080;

// The flat view's picture and frame: 785 x 657 pixels, x from -380, y from 326 down.
constexpr int kFlatViewWidth = 785;
constexpr int kFlatViewHeight = 657;

}  // namespace

void InputLineFrm::PressViewRibbon(int index) {
  SSRibbon* ribbon = SlopeOrFlatRbn[index];
  if (ribbon == nullptr) return;
  // The ribbon raises nothing when it is already down; the view switch must run anyway, or
  // a reset in the slope view would keep a stale selection and mode.
  if (ribbon->Value() == kRibbonDown) {
    SlopeOrFlatRbn_Click(index, kRibbonDown);
  } else {
    ribbon->SetValue(kRibbonDown);
  }
}

void InputLineFrm::ReleaseViewRibbon(int index) {
  if (SSRibbon* ribbon = SlopeOrFlatRbn[index]) ribbon->SetValue(kRibbonUp);
}

void InputLineFrm::ResetAllDataBuildingData() {
  ResetBuildingAndWallTables(state_.lines, state_.walls);
  state_.mEditCount = 0;
  PressViewRibbon(0);
  ReleaseViewRibbon(1);
}

void InputLineFrm::EnableModeEntriesForView(bool flatView) {
  // The zoom works in the flat view only; drawing, adding and deleting in the slope view.
  InputModeMenu[1]->SetEnabled(flatView);
  InputModeRbn[1]->setEnabled(flatView);
  for (int index : {2, 3, 5, 6}) {
    InputModeMenu[index]->SetEnabled(!flatView);
    InputModeRbn[index]->setEnabled(!flatView);
  }
  ChangeBillHeightMenu->SetEnabled(false);
  // Only a selection in the slope view offers the roof removal.
  Remove1TopAreaMenu->SetEnabled(false);
}

void InputLineFrm::ReleaseInputModeRibbons() {
  // The one-click ribbon 7 keeps its state.
  for (int index = 0; index <= 6; ++index) InputModeRbn[index]->SetValue(kRibbonUp);
}

void InputLineFrm::SlopeOrFlatRbn_Click(int index, int value) {
  if (value != kRibbonDown) return;
  if (index == 0) {
    SetDefaultPointers();
    PhotoPic->canvas().SetDrawWidth(2);
    DispSlopeMapMenu->SetChecked(true);
    DispFlatMapMenu->SetChecked(false);
    EnableModeEntriesForView(false);
    state_.pActiveTopArea = -1;
    ReleaseInputModeRibbons();
    state_.mViewMode = kSlopeView;
    ShowSlopeLineMap(-1, -1);
    return;
  }
  if (index != 1) return;
  SetDefaultPointers();
  const ImageHeightCheck check = CheckImageHeights(LeadingNumber(VerHeightTxt->Text().toStdString()),
                                                   LeadingNumber(IncliHeightTxt->Text().toStdString()));
  if (check != ImageHeightCheck::Ok) {
    MsgBox(QString::fromUtf8(ImageHeightCheckMessage(check).data(),
                             static_cast<int>(ImageHeightCheckMessage(check).size())));
    ReleaseViewRibbon(1);
    return;
  }
  // The flat view draws on an empty picture; the photograph's twin keeps the image.
  PhotoPic->canvas().SetPicture(QImage());
  PhotoPic->canvas().Cls();
  DispSlopeMapMenu->SetChecked(false);
  DispFlatMapMenu->SetChecked(true);
  EnableModeEntriesForView(true);
  state_.pActiveTopArea = -1;
  ReleaseInputModeRibbons();
  const FlatZoomState& zoom = TheFlatZoom();
  if (zoom.gFlatScaleNum >= 0 && zoom.gFlatScaleNum <= 40) {
    state_.pFlatMapRate = zoom.gFlatScaleTable.gDisplayScaleTable[zoom.gFlatScaleNum];
  }
  state_.mViewMode = kFlatView;
  ComputeAndShowFlatMap();
}

double InputLineFrm::PhotoCoordinateWidth() const { return PhotoPic->canvas().ScaleWidth(); }

void InputLineFrm::ComputeAndShowFlatMap() {
  // The heights and footprints are computed in the frame the picture still has: the
  // photograph's width sets the metres per pixel.
  ComputeFlatTopHeightAndArea(state_.lines, state_.walls, TheObliqueViewState(), PhotoCoordinateWidth());
  PhotoPic->SetInnerSize(kFlatViewWidth, kFlatViewHeight);
  photoPlace_.width = kFlatViewWidth;
  photoPlace_.height = kFlatViewHeight;
  PhotoPic->canvas().Scale(-380, 326, 781, -653);
  ShowFlatLineMap(-1);
}

void InputLineFrm::ShowSlopeLineMap(int roof, int /*wallFlag*/) {
  Canvas& picture = PhotoPic->canvas();
  picture.Cls();
  picture.SetDrawMode(DrawMode::kCopyPen);
  picture.SetFontBold(true);
  picture.SetFontSize(16);
  picture.SetForeColor(kViewTitleColour);
  picture.CurrentX = 250;
  picture.CurrentY = 300;
  picture.Print(QStringLiteral("傾斜図表示"));

  const BuildingTable& lines = state_.lines;
  for (int building = 0; building < lines.gEachTopAreaNumber; ++building) {
    if (building == roof || !BuildingSlotsAreValid(lines, building)) continue;
    const int start = lines.gEachTopAreaStartNum[building];
    const int last = start + lines.gEachTopAreaPointNum[building] - 1;
    for (int slot = start + 1; slot <= last; ++slot) {
      picture.Line(lines.gTopAreaX[slot - 1], lines.gTopAreaY[slot - 1], lines.gTopAreaX[slot], lines.gTopAreaY[slot],
                   kRoofColour);
    }
  }
  const WallTable& walls = state_.walls;
  for (int wall = 0; wall < walls.gWallEdgeNumber && wall < WallTable::kWallLines; ++wall) {
    if (roof >= 0 && walls.gWallEdgefotEachTopArea[wall] == roof) continue;
    picture.Line(walls.gFirstWallEdgeX[wall], walls.gFirstWallEdgeY[wall], walls.gSecondWallEdgeX[wall],
                 walls.gSecondWallEdgeY[wall], kWallColour);
  }
  // The highlight of a selected roof and its wall lines comes with the editing machine.
}

// Entry points of the editing machine, still without effect: the flat view's drawing, the
// rotated plan with its scale bar and north arrow, and the removal of the selected roof.
void InputLineFrm::ShowFlatLineMap(int /*index*/) {}
void InputLineFrm::DrawRotatedFlatMap() {}
void InputLineFrm::DrawFlatScaleBar(int /*step*/) {}
void InputLineFrm::DrawNorthArrow() {}
void InputLineFrm::RemoveOneTopArea() {}
void InputLineFrm::InputModeRbn_Click(int /*index*/, int /*value*/) {}

void InputLineFrm::DrawEditorEdgeCells() {
  // The cell list it would draw is always empty: only the pen is left as the callers expect.
  PhotoPic->canvas().SetDrawMode(DrawMode::kCopyPen);
  PhotoPic->canvas().SetDrawWidth(2);
}

}  // namespace umbrane
