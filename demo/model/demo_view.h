#pragma once
// What the scene players and the scripted steps ask of the demo window. The window draws and
// moves its panels; tests stand in a recorder, so the script runs without any widget.
// Coordinates are photo units: pixels from the photograph's centre, y up.

#include <cstdint>
#include <string>

namespace umbrane {

// The guidance panels and pen pictures the script shows, hides and moves.
enum class DemoPanel : int {
  kMessage,      // MessagePnl: the scene's message
  kFocus,        // FocusPnl: the scene's warning or hint
  kTopMenu,      // TopMenuPnl: the editor's file menu (scene 0)
  kArrow,        // ArrowPnl: the arrow to the altitude frame (scene 1)
  kEllipse,      // ElpsoidPnl: the ring around the altitude frame (scene 1)
  kTopLinePen,   // red pen of the roof tracing
  kWallLinePen,  // blue pen of the wall tracing
  kBillTopPen,   // yellow arrow of the roof picks
  kBusy,         // hourglass of the roof picks
};

class DemoView {
 public:
  virtual ~DemoView() = default;

  virtual void SetPanelVisible(DemoPanel panel, bool visible) = 0;
  // A panel of the photograph placed with its top-left corner at the point.
  virtual void PlacePanelAt(DemoPanel panel, float x, float y) = 0;
  // The top menu picture at the window's top-left corner.
  virtual void PlaceTopMenuAtWindowCorner() = 0;
  // Caption, Left and Width of the message and focus panels; their Top and Height stay.
  virtual void SetMessagePanel(const std::string& caption, float left, float width) = 0;
  virtual void SetFocusPanel(const std::string& caption, float left, float width) = 0;
  virtual void ShowCountdown(int ticksLeft) = 0;

  // The scenes' loads and views.
  virtual void LoadDemoPicture(int demo) = 0;
  virtual void LoadDemoLineData(int demo) = 0;
  virtual void DrawDemoSlopeHeading() = 0;
  virtual void DrawDemoSlopeLinesSoFar() = 0;
  virtual void ClearDemoPhotoAndShowLines() = 0;
  virtual void ShowDemoFlatLineMap() = 0;
  // A traced line on the photograph, 0x00BBGGRR.
  virtual void DrawPhotoLine(float x1, float y1, float x2, float y2, std::int32_t colour) = 0;

  // The end of the last scene: the scene timer stops and the window's close runs.
  virtual void StopSceneTimer() = 0;
  virtual void CloseDemoWindow() = 0;
};

}  // namespace umbrane
