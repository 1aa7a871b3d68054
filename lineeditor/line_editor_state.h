#pragma once
// The building-line editor's state: what the window, its views, the mouse handling and the
// file commands share. It outlives the window: closing the editor only destroys its
// controls, and the next opening finds the input mode, the drawing state, the altitude-box
// focus kind and the editor's own line tables as they were left (the window's loading
// resets what a fresh opening must show).
//
// The editor traces into its own BuildingTable and WallTable; the main window's buildings
// change only when the close button hands the editor's roofs over.

#include <cstdint>
#include <string>

#include "buildings/outline_edits.h"
#include "core/site_model.h"
#include "obliqueedit/tables/roof_point_drag.h"

namespace umbrane {

// The two views of the working picture.
enum EditorViewMode : std::int16_t { kViewNone = 0, kSlopeView = 1, kFlatView = 2 };

// Which kind of altitude box the user last typed in: none yet, metres or feet.
enum AltitudeFocus : std::int16_t { kNoAltitudeFocus = 0, kMetreBoxes = 1, kFeetBoxes = 2 };

struct LineEditorState {
  // ---- the traced lines (image pair), their plan footprints and heights
  BuildingTable lines;
  WallTable walls;
  BuildingColorTable colors;  // one colour per building number for the cell drawing

  // ---- selection, mode and view
  std::int16_t pActiveTopArea = -1;  // selected roof, -1 none
  std::int16_t mInputMode = 0;       // 0..7
  std::int16_t mViewMode = kViewNone;

  // ---- the roof outline being drawn (image coordinates) and the wall line being drawn
  RoofOutlineDraft mOutline;  // mLineX, mLineY, mLineCount
  std::int16_t mWallState = 0;  // 0 waiting for a top end, 1 a wall line is started
  float mWallTopX = 0.0f;
  float mWallTopY = 0.0f;

  // ---- pointer positions and dragging
  float mLastX = 0.0f;  // last press point after the pointer's hot-spot correction
  float mLastY = 0.0f;
  float mCurX = 0.0f;   // free end of the rubber band; a stored wall line's ground end
  float mCurY = 0.0f;
  std::int16_t mDragging = 0;  // 1 dragging, 0 a press hit nothing, -1 released
  RoofDrag mDrag{0, 0, 0};     // mDragVertex, mDragWallTop, mDragWallFoot; set by each press

  // ---- corner marks of the selection's bounding box
  float mCornerMaxX = 0.0f;
  float mCornerMinX = 0.0f;
  float mCornerMaxY = 0.0f;
  float mCornerMinY = 0.0f;

  // ---- work and files
  std::int16_t mEditCount = 0;     // edits since the last load, save, hand-over or clear
  std::int16_t mSampleShown = 0;   // -1: a built-in sample is shown, no save question
  std::string mDataFileName = "*.dat";
  std::int16_t mFirstActivate = 0;  // -1 from loading until the first activation
  std::int16_t mHeightFocus = kNoAltitudeFocus;

  // ---- flat view and one-click extraction
  float pFlatMapRate = 0.0f;   // plan pixels per metre of the flat view
  std::int16_t mWallGray = 0;
  float mSampleOffsetX = 0.0f;
  std::int16_t mSampleOffsetY = 0;
};

// The program's one editor state.
LineEditorState& TheLineEditorState();

}  // namespace umbrane
