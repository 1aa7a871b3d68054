// Mouse events as the windows' handlers receive them, and the order they arrive in.
//
// Codes: Button 1 left, 2 right, 4 middle (for a move, the sum of the buttons held);
// Shift 1 Shift, 2 Ctrl, 4 Alt. Coordinates are in the control's user scale, as floats.
//
// Order: a click is MouseDown, MouseUp, Click. A left double-click arrives as
// MouseDown, MouseUp, Click, DblClick, MouseUp: the second press raises no MouseDown, and
// its release raises no Click. A double-click of another button is taken as an ordinary
// press. Click follows the release of a press that began on the control, wherever the
// pointer is by then (the control keeps the pointer while a button is down).
//
// Losing the mouse: a press that began on the control may never see its release, when a
// popup menu or another window takes the mouse, the window loses activation or the control
// is hidden. The control then raises LostCapture once with the buttons whose release will
// not come, in place of their MouseUp, so that a drag started by the press always ends.
// A move that reports such a button no longer held shows the same loss: LostCapture comes
// before that move.
#pragma once

#include <functional>

namespace umbrane {

enum MouseButtonCode : int { kLeftButton = 1, kRightButton = 2, kMiddleButton = 4 };
enum ShiftCode : int { kShiftMask = 1, kCtrlMask = 2, kAltMask = 4 };

using MouseHandler = std::function<void(int button, int shift, float x, float y)>;

// The events a control raises; controls that take the mouse derive from this, so a
// window writes PhotoPic->MouseDown = [this](int b, int s, float x, float y) {...};
struct MouseEvents {
  MouseHandler MouseDown;
  MouseHandler MouseMove;
  MouseHandler MouseUp;
  std::function<void()> Click;
  std::function<void()> DblClick;
  std::function<void(int buttons)> LostCapture;
};

// Turns the raw presses, releases and double-click presses a toolkit reports into the
// events above, in the order above. Free of any toolkit, so the order is tested directly.
class MouseEventSequencer {
 public:
  explicit MouseEventSequencer(MouseEvents& events) : events_(events) {}
  ~MouseEventSequencer();
  MouseEventSequencer(const MouseEventSequencer&) = delete;
  MouseEventSequencer& operator=(const MouseEventSequencer&) = delete;

  void Press(int button, int shift, float x, float y);
  // The second press of a double-click, as the toolkit reports it.
  void DoubleClickPress(int button, int shift, float x, float y);
  void Release(int button, int shift, float x, float y);
  void Move(int buttonsHeld, int shift, float x, float y);
  // The control lost the mouse: the presses still held end without their release.
  void LoseCapture();

 private:
  void EndPresses(int buttons);

  MouseEvents& events_;
  int pressedButtons_ = 0;         // presses that began on the control
  int clickSuppressedButtons_ = 0; // releases that end a double-click
};

// Whatever control holds the mouse through a press loses it: called before something takes
// the mouse away from it, such as a popup menu.
void ReleaseMouseCapture();

}  // namespace umbrane
