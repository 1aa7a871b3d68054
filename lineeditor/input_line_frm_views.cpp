// The two views of the working picture and the switch between them: the slope view (the
// photograph with the traced lines, a selected roof highlighted) and the flat view (the
// plan footprints, drawn in input_line_frm_flat.cpp), and the removal of the selected roof.
#include <optional>

#include "buildings/plan_pixels.h"
#include "core/number_text.h"
#include "lineeditor/input_line_frm.h"
#include "lineeditor/view_drawing.h"
#include "obliqueedit/geometry/altitude_refresh.h"
#include "obliqueedit/geometry/flat_zoom_table.h"
#include "obliqueedit/geometry/image_altitude_check.h"
#include "obliqueedit/geometry/oblique_view_geometry.h"
#include "obliqueedit/geometry/plan_conversion.h"
#include "obliqueedit/geometry/tilt_calibration.h"
#include "obliqueedit/tables/roof_point_edits.h"
#include "platform/dialogs.h"
#include "platform/menus.h"
#include "platform/picture_box.h"
#include "platform/ss_ribbon.h"
#include "platform/text_box.h"

namespace umbrane {
namespace {

constexpr OleColor kWallColour = Rgb(0, 150, 255);

// The flat view's picture and frame: 785 x 657 pixels, x from -380, y from 326 down, in
// BasePic where the sample sets have always shown it. Its own place, whatever photograph
// came before: the caption, the north arrow and the scale bar all lie in the frame.
constexpr double kFlatViewLeft = 1;
constexpr double kFlatViewTop = -13;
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
  // The one-click ribbon 7 keeps its state. A released ribbon returns to mode 0.
  for (int index = 0; index <= 6; ++index) InputModeRbn[index]->SetValue(kRibbonUp);
}

void InputLineFrm::ShowViewInForce() {
  const bool flat = state_.mViewMode == kFlatView;
  // The view is in force already: the ribbons only show it, without running the switch.
  quietRibbons_ = true;
  SlopeOrFlatRbn[flat ? 1 : 0]->SetValue(kRibbonDown);
  quietRibbons_ = false;
  DispSlopeMapMenu->SetChecked(!flat);
  DispFlatMapMenu->SetChecked(flat);
}

void InputLineFrm::SlopeOrFlatRbn_Click(int index, int value) {
  if (quietRibbons_ || value != kRibbonDown) return;
  if (index == 0) {
    SetDefaultPointers();
    PhotoPic->canvas().SetDrawWidth(2);
    DispSlopeMapMenu->SetChecked(true);
    DispFlatMapMenu->SetChecked(false);
    EnableModeEntriesForView(false);
    SelectRoof(-1);
    ReleaseInputModeRibbons();
    state_.mViewMode = kSlopeView;
    ShowSlopeLineMap(-1, -1);
    // Only the one-click mode lives through the switch; its ribbon and pointer show it.
    ShowModeInForce();
    return;
  }
  if (index != 1) return;
  SetDefaultPointers();
  if (!ImageHeightsUsable() || !EnsureFlatGeometry()) {
    // The view and the mode stay, and so do the view's ribbon and entry and the mode's
    // pointer.
    ReleaseViewRibbon(1);
    ShowViewInForce();
    ShowModePointer();
    return;
  }
  // The flat view draws on an empty picture; the photograph's twin keeps the image.
  PhotoPic->canvas().SetPicture(QImage());
  PhotoPic->canvas().Cls();
  DispSlopeMapMenu->SetChecked(false);
  DispFlatMapMenu->SetChecked(true);
  EnableModeEntriesForView(true);
  SelectRoof(-1);
  ReleaseInputModeRibbons();
  const FlatZoomState& zoom = TheFlatZoom();
  if (zoom.gFlatScaleNum >= 0 && zoom.gFlatScaleNum <= 40) {
    state_.pFlatMapRate = zoom.gFlatScaleTable.gDisplayScaleTable[zoom.gFlatScaleNum];
  }
  state_.mViewMode = kFlatView;
  ComputeAndShowFlatMap();
  ShowModeInForce();
}

bool InputLineFrm::EnsureFlatGeometry() {
  // Roofs traced without a wall line would all land on the plan's origin: with no geometry
  // yet, derive it from the altitude boxes in the photograph's frame. A geometry already set
  // (a file, a sample, a wall line) stays as it is.
  ObliqueViewState& view = TheObliqueViewState();
  if (view.geometry.gFlatHeight > 0.0f) return true;
  // Derived on a copy: a derivation that places no plan leaves the geometry as it was.
  ObliqueViewState derived = view;
  const AltitudeRefresh refresh =
      RefreshGeometryFromAltitudes(derived, TheTiltCalibrationTable(), AltitudeBoxes(), PhotoCoordinateWidth());
  if (refresh.refused) {
    MsgBox(QString::fromUtf8(kRatioOutsideTableMessage.data(), static_cast<int>(kRatioOutsideTableMessage.size())));
    return false;
  }
  if (derived.geometry.gFlatHeight <= 0.0f) {
    // The feet boxes passed the check, but the metre boxes give no slant distance (a flat
    // view altitude in metres without the oblique one): there is no plan to place.
    const std::string_view message = ImageHeightCheckMessage(ImageHeightCheck::NotSet);
    MsgBox(QString::fromUtf8(message.data(), static_cast<int>(message.size())));
    return false;
  }
  view = derived;
  return true;
}

double InputLineFrm::PhotoCoordinateWidth() const {
  // The photograph's box has one unit per pixel in the slope view. Not the picture's frame
  // of the moment: after a flat visit or a read file that frame is the flat view's, and the
  // same lines would give other buildings.
  return photographBox_.width;
}

void InputLineFrm::ComputeAndShowFlatMap() {
  ComputeFlatTopHeightAndArea(state_.lines, state_.walls, TheObliqueViewState(), PhotoCoordinateWidth());
  MovePhotoPic({kFlatViewLeft, kFlatViewTop, kFlatViewWidth, kFlatViewHeight});
  PhotoPic->canvas().Scale(-380, 326, 781, -653);
  flatFrameShown_ = true;
  ShowFlatLineMap(-1);
}

void InputLineFrm::RestorePhotoFrameAfterFlatView() {
  if (!flatFrameShown_) return;
  flatFrameShown_ = false;
  // The twin keeps the photograph's size and image coordinates (the design size without a
  // photograph); the picture takes them again in the photograph's box, or centred where
  // line data gave that box another size.
  const int width = PhotoPic2.PixelWidth();
  const int height = PhotoPic2.PixelHeight();
  const bool boxFitsTwin = photographBox_.width == width && photographBox_.height == height;
  MovePhotoPic(boxFitsTwin ? photographBox_ : CentredInFrame(width, height));
  PhotoPic->canvas().Scale(-width / 2.0, height / 2.0, width, -height);
}

void InputLineFrm::ShowSlopeLineMap(int roof, int wallFlag) {
  Canvas& picture = PhotoPic->canvas();
  DrawViewCaption(picture, QStringLiteral("傾斜図表示"));

  const BuildingTable& lines = state_.lines;
  for (int building = 0; building < lines.gEachTopAreaNumber; ++building) {
    if (building == roof || !BuildingSlotsAreValid(lines, building)) continue;
    const int start = lines.gEachTopAreaStartNum[building];
    const int last = start + lines.gEachTopAreaPointNum[building] - 1;
    for (int slot = start + 1; slot <= last; ++slot) {
      picture.Line(lines.gTopAreaX[slot - 1], lines.gTopAreaY[slot - 1], lines.gTopAreaX[slot], lines.gTopAreaY[slot],
                   kRoofLineColour);
    }
  }
  const WallTable& walls = state_.walls;
  for (int wall = 0; wall < walls.gWallEdgeNumber && wall < WallTable::kWallLines; ++wall) {
    // Every wall line not of the highlighted roof is drawn plain, so (-1, -1) draws all.
    if (walls.gWallEdgefotEachTopArea[wall] == roof) continue;
    picture.Line(walls.gFirstWallEdgeX[wall], walls.gFirstWallEdgeY[wall], walls.gSecondWallEdgeX[wall],
                 walls.gSecondWallEdgeY[wall], kWallColour);
  }
  if (!BuildingSlotsAreValid(lines, roof)) return;
  // The highlight stays in XOR: rubber bands and drags erase by drawing again.
  picture.SetDrawMode(DrawMode::kXorPen);
  SelectionBox box;
  const int start = lines.gEachTopAreaStartNum[roof];
  const int last = start + lines.gEachTopAreaPointNum[roof] - 1;
  for (int slot = start; slot <= last; ++slot) {
    box.Widen(lines.gTopAreaX[slot], lines.gTopAreaY[slot]);
    if (slot == start) continue;
    picture.Circle(lines.gTopAreaX[slot], lines.gTopAreaY[slot], 2, kSelectedLineColour);
    picture.Line(lines.gTopAreaX[slot - 1], lines.gTopAreaY[slot - 1], lines.gTopAreaX[slot], lines.gTopAreaY[slot],
                 kSelectedLineColour);
  }
  if (wallFlag > -1) {
    for (int wall = 0; wall < walls.gWallEdgeNumber && wall < WallTable::kWallLines; ++wall) {
      if (walls.gWallEdgefotEachTopArea[wall] != roof) continue;
      const float topX = walls.gFirstWallEdgeX[wall];
      const float topY = walls.gFirstWallEdgeY[wall];
      const float footX = walls.gSecondWallEdgeX[wall];
      const float footY = walls.gSecondWallEdgeY[wall];
      picture.Circle(topX, topY, 2, kSelectedWallColour);
      picture.Line(topX, topY, footX, footY, kSelectedWallColour);
      picture.Circle(footX, footY, 2, kSelectedWallColour);
      box.Widen(topX, topY);
      box.Widen(footX, footY);
    }
  }
  MarkEditorSelectionCorners(box.maxX, box.minX, box.maxY, box.minY);
}

void InputLineFrm::DrawSlopeLinesPlain() { ShowSlopeLineMap(-1, -1); }

void InputLineFrm::RemoveOneTopArea() {
  const int roof = state_.pActiveTopArea;
  if (::umbrane::RemoveOneTopArea(state_.lines, state_.walls, roof) == TableChange::Done) SelectRoof(-1);
}

void InputLineFrm::DrawEditorEdgeCells() {
  // The cell list it would draw is always empty: only the pen is left as the callers expect.
  PhotoPic->canvas().SetDrawMode(DrawMode::kCopyPen);
  PhotoPic->canvas().SetDrawWidth(2);
}

}  // namespace umbrane
