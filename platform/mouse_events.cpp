#include "platform/mouse_events.h"

namespace umbrane {
namespace {

// The control whose press holds the mouse, as the runtime gives it to one control at a time.
MouseEventSequencer* gCaptureHolder = nullptr;

}  // namespace

MouseEventSequencer::~MouseEventSequencer() {
  if (gCaptureHolder == this) gCaptureHolder = nullptr;
}

void MouseEventSequencer::Press(int button, int shift, float x, float y) {
  if (gCaptureHolder != nullptr && gCaptureHolder != this) gCaptureHolder->LoseCapture();
  gCaptureHolder = this;
  pressedButtons_ |= button;
  clickSuppressedButtons_ &= ~button;
  if (events_.MouseDown) events_.MouseDown(button, shift, x, y);
}

void MouseEventSequencer::DoubleClickPress(int button, int shift, float x, float y) {
  if (button != kLeftButton) {
    Press(button, shift, x, y);
    return;
  }
  if (gCaptureHolder != nullptr && gCaptureHolder != this) gCaptureHolder->LoseCapture();
  gCaptureHolder = this;
  pressedButtons_ |= button;
  clickSuppressedButtons_ |= button;
  if (events_.DblClick) events_.DblClick();
}

void MouseEventSequencer::Release(int button, int shift, float x, float y) {
  const bool began_here = (pressedButtons_ & button) != 0;
  const bool ends_double_click = (clickSuppressedButtons_ & button) != 0;
  pressedButtons_ &= ~button;
  clickSuppressedButtons_ &= ~button;
  if (pressedButtons_ == 0 && gCaptureHolder == this) gCaptureHolder = nullptr;
  if (events_.MouseUp) events_.MouseUp(button, shift, x, y);
  if (began_here && !ends_double_click && events_.Click) events_.Click();
}

void MouseEventSequencer::Move(int buttonsHeld, int shift, float x, float y) {
  // A button held by a press of this control but no longer down was released where the
  // control could not see it.
  const int unseen = pressedButtons_ & ~buttonsHeld;
  if (unseen != 0) EndPresses(unseen);
  if (events_.MouseMove) events_.MouseMove(buttonsHeld, shift, x, y);
}

void MouseEventSequencer::LoseCapture() {
  if (pressedButtons_ != 0) EndPresses(pressedButtons_);
}

void MouseEventSequencer::EndPresses(int buttons) {
  // Forgotten before the handler runs: what it does (a popup of its own) cannot end them twice.
  pressedButtons_ &= ~buttons;
  clickSuppressedButtons_ &= ~buttons;
  if (pressedButtons_ == 0 && gCaptureHolder == this) gCaptureHolder = nullptr;
  if (events_.LostCapture) events_.LostCapture(buttons);
}

void ReleaseMouseCapture() {
  if (gCaptureHolder != nullptr) gCaptureHolder->LoseCapture();
}

}  // namespace umbrane
