#include "platform/mouse_events.h"

namespace umbrane {

void MouseEventSequencer::Press(int button, int shift, float x, float y) {
  pressedButtons_ |= button;
  clickSuppressedButtons_ &= ~button;
  if (events_.MouseDown) events_.MouseDown(button, shift, x, y);
}

void MouseEventSequencer::DoubleClickPress(int button, int shift, float x, float y) {
  if (button != kLeftButton) {
    Press(button, shift, x, y);
    return;
  }
  pressedButtons_ |= button;
  clickSuppressedButtons_ |= button;
  if (events_.DblClick) events_.DblClick();
}

void MouseEventSequencer::Release(int button, int shift, float x, float y) {
  const bool began_here = (pressedButtons_ & button) != 0;
  const bool ends_double_click = (clickSuppressedButtons_ & button) != 0;
  pressedButtons_ &= ~button;
  clickSuppressedButtons_ &= ~button;
  if (events_.MouseUp) events_.MouseUp(button, shift, x, y);
  if (began_here && !ends_double_click && events_.Click) events_.Click();
}

void MouseEventSequencer::Move(int buttonsHeld, int shift, float x, float y) {
  if (events_.MouseMove) events_.MouseMove(buttonsHeld, shift, x, y);
}

}  // namespace umbrane
