// The mouse on the working picture: tracing roof outlines and wall lines on the photograph,
// selecting, dragging, inserting and deleting points, and in the flat view zooming,
// selecting footprints and dragging their vertices. Each mode corrects the pointer position
// for the hot spot of its pointer, whose drawn tip lies off the pointer's centre.
#include "core/number_text.h"
#include "lineeditor/input_line_frm.h"
#include "lineeditor/picture_drag_painter.h"
#include "obliqueedit/geometry/altitude_refresh.h"
#include "obliqueedit/geometry/flat_zoom_table.h"
#include "obliqueedit/geometry/height_texts.h"
#include "obliqueedit/geometry/oblique_view_geometry.h"
#include "obliqueedit/geometry/tilt_calibration.h"
#include "obliqueedit/geometry/wall_line_edits.h"
#include "obliqueedit/tables/edit_count.h"
#include "obliqueedit/tables/roof_hit_tests.h"
#include "obliqueedit/tables/roof_outline.h"
#include "obliqueedit/tables/roof_point_drag.h"
#include "obliqueedit/tables/roof_point_edits.h"
#include "platform/dialogs.h"
#include "platform/menus.h"
#include "platform/mouse_events.h"
#include "platform/picture_box.h"
#include "platform/text_box.h"

namespace umbrane {
namespace {

// All three colours are drawn with the XOR pen, so what appears on the photograph depends on the
// pixels underneath.
constexpr OleColor kPointDotColour = Rgb(0, 200, 60);
constexpr OleColor kOutlineBandColour = Rgb(0, 130, 40);
constexpr OleColor kWallBandColour = Rgb(40, 140, 0);

// Moves the free end of a rubber band anchored at (anchorX, anchorY) from (endX, endY) to
// the pointer: under the XOR pen the band drawn again at its old end erases itself.
void MoveRubberBand(Canvas& picture, float anchorX, float anchorY, float& endX, float& endY, float px, float py,
                    OleColor colour) {
  picture.SetDrawMode(DrawMode::kXorPen);
  picture.Line(anchorX, anchorY, endX, endY, colour);
  picture.Line(anchorX, anchorY, px, py, colour);
  // endX and endY are the caller's own fields, passed by reference. The end stored here is the one
  // the next call erases, so any other change to them between moves leaves a stray line.
  endX = px;
  endY = py;
}

}  // namespace

void InputLineFrm::ConnectPhotoMouse() {
  // The handlers capture this window by plain pointer, so it must still exist whenever the picture
  // raises an event.
  PhotoPic->MouseDown = [this](int button, int shift, float x, float y) { PhotoPic_MouseDown(button, shift, x, y); };
  PhotoPic->MouseMove = [this](int button, int shift, float x, float y) { PhotoPic_MouseMove(button, shift, x, y); };
  PhotoPic->MouseUp = [this](int button, int shift, float x, float y) { PhotoPic_MouseUp(button, shift, x, y); };
  PhotoPic->DblClick = [this]() { PhotoPic_DblClick(); };
  PhotoPic->LostCapture = [this](int buttons) { PhotoPic_LostCapture(buttons); };
}

// Reads the four boxes anew on each call, so a height follows what they contain at that moment.
AltitudeBoxValues InputLineFrm::AltitudeBoxes() const {
  return ReadAltitudeBoxes(VerHeightmTxt->Text().toStdString(), VerHeightTxt->Text().toStdString(),
                           IncliHeightmTxt->Text().toStdString(), IncliHeightTxt->Text().toStdString());
}

std::optional<double> InputLineFrm::WallHeightFor(float topY, float footY) {
  const WallHeightShown shown = ShowWallLineHeight(TheObliqueViewState(), TheTiltCalibrationTable(), AltitudeBoxes(),
                                                   PhotoCoordinateWidth(), topY, footY);
  // A refusal only adds a message; the height is returned either way and may be empty. One-click
  // extraction also comes through here, so it shows the same message.
  if (shown.refresh.refused) {
    MsgBox(QString::fromUtf8(kRatioOutsideTableMessage.data(), static_cast<int>(kRatioOutsideTableMessage.size())));
  }
  return shown.height;
}

void InputLineFrm::ShowWallHeightFor(float topY, float footY) {
  const std::optional<double> height = WallHeightFor(topY, footY);
  HeightTxt->SetText(QString::fromStdString(WallHeightText(height)));
}

// A double-click brings no coordinates, so the test uses the point that the preceding press
// stored, already corrected for that mode's pointer.
void InputLineFrm::SelectRoofAtLastPress() {
  const int roof = FindRoofAt(state_.lines, state_.mLastX, state_.mLastY);
  if (roof >= 0) {
    SelectRoof(roof);
    ShowSlopeLineMap(roof, 0);
    Remove1TopAreaMenu->SetEnabled(true);
  } else {
    ShowSlopeLineMap(-1, -1);
    SelectRoof(-1);
    Remove1TopAreaMenu->SetEnabled(false);
  }
}

void InputLineFrm::PhotoPic_MouseDown(int button, int /*shift*/, float x, float y) {
  Canvas& picture = PhotoPic->canvas();
  // The flat view receives the raw position and every button; the slope view goes on with the left
  // button alone.
  if (state_.mViewMode == kFlatView) return FlatViewMouseDown(button, x, y);
  if (state_.mViewMode != kSlopeView || button != kLeftButton) return;
  switch (state_.mInputMode) {
    case 0:
      picture.SetDrawWidth(2);
      state_.mLastX = x;
      state_.mLastY = y;
      return;
    case 2:
      // In the slope view y grows upwards, so this shifts the point left and up: a press at (100,
      // 50) counts as (86, 64). PhotoPic_MouseMove must use the same shift, or the band's end
      // would not meet the next point.
      PressOutlinePoint(x - 14, y + 14);
      return;
    case 3:
      PressWallPoint(x - 14, y + 14);
      return;
    case 4: {
      picture.SetDrawWidth(2);
      float px = x - 13;
      float py = y + 13;
      if (state_.pActiveTopArea >= 0) {
        // The hit decides what the following moves drag. When it finds nothing, mDragging becomes
        // 0 and PhotoPic_MouseMove leaves the tables alone.
        const RoofPointHit hit = HitActiveRoofPoint(state_.lines, state_.walls, state_.pActiveTopArea, px, py);
        px = hit.x;
        py = hit.y;
        state_.mDrag = RoofDragFor(hit);
        state_.mDragging = hit.code == RoofPointHit::kNothing ? 0 : 1;
      }
      state_.mLastX = px;
      state_.mLastY = py;
      return;
    }
    case 5:
    // Modes 5 and 6 only note the point here; the insertion or deletion waits for the
    // double-click.
    case 6:
      picture.SetDrawWidth(2);
      state_.mLastX = x - 1;
      state_.mLastY = y;
      return;
    case 7:
      // The extraction started by the double-click searches from this stored point.
      state_.mLastX = x - 10;
      state_.mLastY = y + 10;
      return;
    default:
      return;
  }
}

void InputLineFrm::PressOutlinePoint(float px, float py) {
  Canvas& picture = PhotoPic->canvas();
  picture.SetDrawWidth(2);
  picture.SetDrawMode(DrawMode::kXorPen);
  picture.Circle(px, py, 2, kPointDotColour);
  // The press becomes the anchor of the next rubber band, and its free end starts at the same
  // place so that the first move has a known end to erase.
  state_.mLastX = px;
  state_.mLastY = py;
  state_.mCurX = px;
  state_.mCurY = py;
  // Closing is tested before adding, so a press near the start ends the outline and is not itself
  // passed on as another point.
  if (IsNearRoofPolylineStart(state_.mOutline, px, py) == 1) {
    const TableChange change = CloseRoofOutline(state_.lines, state_.mOutline);
    ShowSlopeLineMap(-1, -1);
    if (change == TableChange::TableFull) {
      MsgBox(QString::fromUtf8(kBuildingTableFullMessage));
    } else if (change == TableChange::Done) {
      CountEdit(state_.mEditCount);
    }
    return;
  }
  // A full outline keeps its last slot for the closing copy; further points are not kept.
  AddRoofOutlinePoint(state_.mOutline, px, py);
}

void InputLineFrm::PressWallPoint(float px, float py) {
  PhotoPic->canvas().SetDrawWidth(2);
  const int roof = state_.pActiveTopArea;
  if (roof >= 0) {
    const int vertex = FindActiveRoofVertex(state_.lines, roof, px, py);
    // A wall line takes two presses. The first must hit a vertex of the selected roof and is
    // snapped to it, so the wall top coincides with the roof's point; the second must miss the
    // roof's vertices and gives the ground end. Other presses only update the last position.
    if (vertex >= 0 && state_.mWallState == 0) {
      px = state_.lines.gTopAreaX[vertex];
      py = state_.lines.gTopAreaY[vertex];
      state_.mWallTopX = px;
      state_.mWallTopY = py;
      state_.mCurX = px;
      state_.mCurY = py;
      Canvas& picture = PhotoPic->canvas();
      picture.SetDrawMode(DrawMode::kXorPen);
      picture.Circle(px, py, 2, kWallBandColour);
      state_.mWallState = 1;
    } else if (vertex < 0 && state_.mWallState == 1) {
      // The state returns to 0 before the table is tried, so a full table also ends this line and
      // the next press starts afresh.
      state_.mWallState = 0;
      if (!AddWallEdge(state_.walls, state_.mWallTopX, state_.mWallTopY, px, py, roof)) {
        ShowSlopeLineMap(roof, 0);
        MsgBox(QString::fromUtf8(kWallTableFullMessage));
      } else {
        // ShowSlopeLineMap only tests whether this flag is above -1. With 3 wall lines the value
        // is 4, which has the same effect as 0: the roof's wall lines are highlighted too.
        ShowSlopeLineMap(roof, state_.walls.gWallEdgeNumber + 1);
        ShowWallHeightFor(state_.mWallTopY, py);
        CountEdit(state_.mEditCount);
      }
    }
  }
  // After a snapped first press this is the vertex, not the pointer position, and a following
  // double-click tests that point.
  state_.mLastX = px;
  state_.mLastY = py;
}

void InputLineFrm::PhotoPic_MouseMove(int /*button*/, int /*shift*/, float x, float y) {
  Canvas& picture = PhotoPic->canvas();
  if (state_.mViewMode == kFlatView) return FlatViewMouseMove(x, y);
  if (state_.mViewMode != kSlopeView) return;
  // The button is ignored, so the bands follow the pointer between presses. The outline band
  // starts at the last press, the wall band at the snapped wall top.
  if (state_.mInputMode == 2 && state_.mOutline.mLineCount > 0) {
    MoveRubberBand(picture, state_.mLastX, state_.mLastY, state_.mCurX, state_.mCurY, x - 14, y + 14,
                   kOutlineBandColour);
  } else if (state_.mInputMode == 3 && state_.mWallState == 1) {
    MoveRubberBand(picture, state_.mWallTopX, state_.mWallTopY, state_.mCurX, state_.mCurY, x - 14, y + 14,
                   kWallBandColour);
    CountEdit(state_.mEditCount);
  } else if (state_.mInputMode == 4 && state_.mDragging == 1 && state_.pActiveTopArea >= 0) {
    // The shift of 13 matches the one used for the press in mode 4; a different one would make the
    // point jump at the first move.
    const float px = x - 13;
    const float py = y + 13;
    PictureDragPainter painter(*this);
    DragRoofPoint(state_.lines, state_.walls, state_.pActiveTopArea, state_.mDrag, px, py, painter);
    state_.mCurX = px;
    state_.mCurY = py;
    CountEdit(state_.mEditCount);
  }
}

void InputLineFrm::PhotoPic_MouseUp(int button, int /*shift*/, float /*x*/, float /*y*/) {
  if (button == kRightButton) {
    // The right button opens the menu in either view, except in modes 1 and 7, and does not end a
    // drag.
    if (state_.mInputMode != 1 && state_.mInputMode != 7) PopupMenu(EditPhotoLineMenu);
    return;
  }
  if (button == kLeftButton) EndDrag();
}

void InputLineFrm::PhotoPic_LostCapture(int buttons) {
  // The left release went elsewhere (a popup menu, another window): the drag ends here all
  // the same, where the last move with the button held left the point.
  if ((buttons & kLeftButton) != 0) EndDrag();
}

void InputLineFrm::EndDrag() {
  if (state_.mDragging != 1) return;
  // A release may be followed by a lost capture. Setting -1 first makes the second call return at
  // the check above, so the drag is finished once.
  state_.mDragging = -1;
  // A mode chosen during the drag (from the keyboard) took over the picture already.
  if (state_.mInputMode != 4) return;
  if (state_.mViewMode == kSlopeView) {
    const int wall = state_.mDrag.mDragWallFoot;
    // The index is checked against the current table before it is used. Only a dragged wall foot
    // refreshes the height here, from both ends of its line.
    if (wall >= 0 && wall < state_.walls.gWallEdgeNumber) {
      ShowWallHeightFor(state_.walls.gFirstWallEdgeY[wall], state_.walls.gSecondWallEdgeY[wall]);
      CountEdit(state_.mEditCount);
    }
  } else if (state_.mViewMode == kFlatView) {
    // The drag steps drew in XOR over the label and the other figures; the view is drawn
    // again from the moved plan points, with the label at the footprint's new middle.
    RedrawFlatViewAtCurrentZoom();
  }
}

void InputLineFrm::PhotoPic_DblClick() {
  if (state_.mViewMode == kFlatView) return FlatViewDblClick();
  if (state_.mViewMode != kSlopeView) return;
  switch (state_.mInputMode) {
    // These modes share roof selection; the others act on the stored press point in their own way.
    case 0:
    case 2:
    case 3:
    case 4:
      SelectRoofAtLastPress();
      return;
    case 5:
      InsertPointAtLastPress();
      return;
    case 6:
      DeleteAtLastPress();
      return;
    case 7:
      RunOneClickExtraction();
      return;
    default:
      return;
  }
}

void InputLineFrm::InsertPointAtLastPress() {
  // Without a selection the double-click only picks a roof, and a further one inserts the point. A
  // miss passes -1 on, which clears the selection.
  if (state_.pActiveTopArea < 0) {
    const int roof = FindRoofAt(state_.lines, state_.mLastX, state_.mLastY);
    SelectRoof(roof);
    if (roof >= 0) ShowSlopeLineMap(roof, 0);
    Remove1TopAreaMenu->SetEnabled(roof >= 0);
    return;
  }
  float newX = 0.0f;
  float newY = 0.0f;
  // The search also fills newX and newY, the position to insert. A negative slot means no edge was
  // found, and the roof is deselected.
  const int slot =
      FindRoofEdgeForNewPoint(state_.lines, state_.pActiveTopArea, state_.mLastX, state_.mLastY, newX, newY);
  if (slot < 0) {
    SelectRoof(-1);
    Remove1TopAreaMenu->SetEnabled(false);
    return;
  }
  const TableChange change = InsertRoofPoint(state_.lines, state_.pActiveTopArea, slot, newX, newY);
  if (change == TableChange::TableFull) {
    MsgBox(QString::fromUtf8(kBuildingTableFullMessage));
    return;
  }
  if (change == TableChange::Done) CountEdit(state_.mEditCount);
  // The -1 asks for the highlighted outline without the roof's wall lines.
  ShowSlopeLineMap(state_.pActiveTopArea, -1);
}

void InputLineFrm::DeleteAtLastPress() {
  if (state_.pActiveTopArea < 0) {
    const int roof = FindRoofAt(state_.lines, state_.mLastX, state_.mLastY);
    SelectRoof(roof);
    if (roof >= 0) {
      ShowSlopeLineMap(roof, 0);
    } else {
      Remove1TopAreaMenu->SetEnabled(false);
    }
    return;
  }
  const RoofPointHit hit =
      HitActiveRoofPoint(state_.lines, state_.walls, state_.pActiveTopArea, state_.mLastX, state_.mLastY);
  // The stored press point takes the hit's coordinates, so later uses of it start from there.
  state_.mLastX = hit.x;
  state_.mLastY = hit.y;
  std::int16_t kept = 1;
  switch (hit.code) {
    case RoofPointHit::kVertex:
      kept = DeleteRoofPoint(state_.lines, state_.walls, state_.pActiveTopArea, hit.vertex);
      break;
    case RoofPointHit::kVertexAndWall:
      kept = DeleteRoofPointAndWall(state_.lines, state_.walls, state_.pActiveTopArea, hit.vertex, hit.wall);
      break;
    case RoofPointHit::kWallOnly:
      // Removing a wall line leaves the outline untouched, so the roof stays selected and this
      // case finishes here without using kept.
      DeleteWallEdge(state_.walls, hit.wall);
      ShowSlopeLineMap(state_.pActiveTopArea, 0);
      CountEdit(state_.mEditCount);
      return;
    default:
      SelectRoof(-1);
      Remove1TopAreaMenu->SetEnabled(false);
      return;
  }
  if (kept < 0) return;  // the hit slot is not the selected roof's: nothing was deleted
  // Zero means that no roof is left to highlight, so the selection goes before everything is drawn
  // plain. A positive value keeps the roof selected and redraws it with its wall lines.
  if (kept == 0) {
    SelectRoof(-1);
    Remove1TopAreaMenu->SetEnabled(false);
    ShowSlopeLineMap(-1, -1);
  } else {
    ShowSlopeLineMap(state_.pActiveTopArea, 0);
  }
  CountEdit(state_.mEditCount);
}

}  // namespace umbrane
