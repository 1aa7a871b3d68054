// The one-click roof: a double-click on a roof of the photograph adds its outline and one
// wall line found from the unmarked photograph's grey levels, as if traced by hand, and
// shows the height the wall line gives. The table work is the GUI-free pick sequence; the
// window adds the messages, the pointers, the selection and the redraws.
#include <cstdint>

#include "autotrace/pick/one_click_pick.h"
#include "autotrace/ring_neighbourhood.h"
#include "buildings/outline_edits.h"
#include "lineeditor/input_line_frm.h"
#include "obliqueedit/geometry/height_texts.h"
#include "obliqueedit/tables/edit_count.h"
#include "obliqueedit/tables/roof_hit_tests.h"
#include "platform/dialogs.h"
#include "platform/menus.h"
#include "platform/mouse_pointer.h"
#include "platform/picture_box.h"
#include "platform/text_box.h"

namespace umbrane {
namespace {

constexpr char kRoofAlreadySetMessage[] = "この屋上は既にセットされています。";

// The sequence's questions answered by the window: its roofs and its height display.
class EditorPickHost : public OneClickPickHost {
 public:
  explicit EditorPickHost(InputLineFrm& window) : window_(window) {}
  int FindRoofAt(double x, double y) override {
    return ::umbrane::FindRoofAt(window_.State().lines, static_cast<float>(x), static_cast<float>(y));
  }
  std::optional<double> WallLineHeight(float topY, float footY) override { return window_.WallHeightFor(topY, footY); }

 private:
  InputLineFrm& window_;
};

}  // namespace

void InputLineFrm::RunOneClickExtraction() {
  LineEditorState& state = state_;
  if (FindRoofAt(state.lines, state.mLastX, state.mLastY) >= 0) {
    MsgBox(QString::fromUtf8(kRoofAlreadySetMessage));
    return;
  }
  // The pointers go back to what they were before the one-click pointer is loaded again,
  // so a pointer file that cannot be read leaves no hourglass behind.
  const MousePointer windowPointer = Pointer.Kind();
  const MousePointer picturePointer = PhotoPic->Pointer.Kind();
  ShowHourglass();
  PickOutcome outcome;
  {
    HourglassWhileBusy hourglass;
    // The unmarked twin is read, never the view: a pick works with the photo hidden too.
    static const RingTables rings;
    OneClickExtractor photoSteps(rings);
    photoSteps.SetPicture(&photoGreys_.Of(PhotoPic2.Picture()));
    OneClickImageSteps& steps = oneClickSteps_ != nullptr ? *oneClickSteps_ : photoSteps;
    EditorPickHost host(*this);
    outcome = RunOneClickPick(steps, state.lines, state.walls, state.mLastX, state.mLastY, host);
  }
  Pointer.SetKind(windowPointer);
  PhotoPic->Pointer.SetKind(picturePointer);
  state.mSampleOffsetX = static_cast<float>(outcome.extraction.window.mSampleOffsetX);
  state.mSampleOffsetY = outcome.extraction.window.mSampleOffsetY;
  state.mWallGray = static_cast<std::int16_t>(outcome.extraction.wallGrey);
  for (int edit = 0; edit < outcome.edits; ++edit) CountEdit(state.mEditCount);

  if (outcome.result == PickResult::NoRoom) {
    MsgBox(QString::fromUtf8(kBuildingTableFullMessage));
  } else if (outcome.result == PickResult::Extracted) {
    state.mOutline.mLineCount = 0;
    SelectRoof(outcome.newRoof);
    Remove1TopAreaMenu->SetEnabled(true);
    if (outcome.newWallLine >= 0) {
      // The wall line is stored as a hand-drawn one: its ends become the wall top and the
      // rubber band's end, and the roof is shown highlighted with its wall lines.
      const WallTable& walls = state.walls;
      state.mWallTopX = walls.gFirstWallEdgeX[outcome.newWallLine];
      state.mWallTopY = walls.gFirstWallEdgeY[outcome.newWallLine];
      state.mCurX = walls.gSecondWallEdgeX[outcome.newWallLine];
      state.mCurY = walls.gSecondWallEdgeY[outcome.newWallLine];
      ShowSlopeLineMap(outcome.newRoof, walls.gWallEdgeNumber + 1);
    } else {
      ShowSlopeLineMap(-1, -1);
    }
    // Without a wall line of its own the new roof has no height to show.
    HeightTxt->SetText(QString::fromStdString(WallHeightText(outcome.height)));
    state.mWallState = 0;
  }
  SetModePointer(ModePointerFile(7));
}

}  // namespace umbrane
