// The mouse in the flat view: zoom clicks, selecting a footprint by double-click and
// dragging a vertex of the selected footprint. A drag moves plan points only; the next entry
// into the flat view computes them again from the traced lines.
#include "lineeditor/input_line_frm.h"
#include "lineeditor/picture_drag_painter.h"
#include "obliqueedit/geometry/flat_zoom_table.h"
#include "obliqueedit/tables/edit_count.h"
#include "obliqueedit/tables/roof_hit_tests.h"
#include "obliqueedit/tables/roof_point_drag.h"
#include "platform/menus.h"
#include "platform/mouse_events.h"
#include "platform/picture_box.h"

namespace umbrane {
namespace {

// The move pointer's drawn tip lies 13 units left of and above its hot spot.
constexpr float kMoveTipX = -13.0f;
constexpr float kMoveTipY = 13.0f;

}  // namespace

void InputLineFrm::FlatViewMouseDown(int button, float x, float y) {
  if (state_.mInputMode == 1 && (button == kLeftButton || button == kRightButton)) {
    // Left zooms in, right out; the point plays no part and the zoom is not fitted again.
    FlatZoomState& zoom = TheFlatZoom();
    zoom.gFlatScaleNum = static_cast<std::int16_t>(StepFlatZoom(zoom.gFlatScaleNum, button == kLeftButton));
    RedrawFlatViewAtCurrentZoom();
    return;
  }
  if (button != kLeftButton) return;
  if (state_.mInputMode == 0) {
    PhotoPic->canvas().SetDrawWidth(2);
    state_.mLastX = x;
    state_.mLastY = y;
  } else if (state_.mInputMode == 4) {
    PhotoPic->canvas().SetDrawWidth(2);
    const float px = x + kMoveTipX;
    const float py = y + kMoveTipY;
    if (state_.pActiveTopArea >= 0) {
      std::int16_t vertex = -1;
      state_.mDrag = RoofDrag{};
      if (FindActiveFlatVertex(state_.lines, state_.pActiveTopArea, state_.pFlatMapRate, px, py, vertex) == 1) {
        state_.mDrag.mDragVertex = vertex;
        state_.mDragging = 1;
        CountEdit(state_.mEditCount);
      } else {
        state_.mDragging = 0;
      }
    }
    state_.mLastX = px;
    state_.mLastY = py;
  }
}

void InputLineFrm::FlatViewMouseMove(float x, float y) {
  if (state_.mInputMode != 4 || state_.mDragging != 1) return;
  // Drag steps are not counted: the press that gripped the vertex was.
  PictureDragPainter painter(*this);
  DragFlatVertex(state_.lines, state_.pActiveTopArea, state_.mDrag.mDragVertex, state_.pFlatMapRate, x + kMoveTipX,
                 y + kMoveTipY, painter);
}

void InputLineFrm::FlatViewDblClick() {
  if (state_.mInputMode != 0) return;
  const int roof = FindFlatFootprintAt(state_.lines, state_.pFlatMapRate, state_.mLastX, state_.mLastY);
  SelectRoof(roof);
  ShowFlatLineMap(roof);
  ChangeBillHeightMenu->SetEnabled(roof >= 0);
}

}  // namespace umbrane
