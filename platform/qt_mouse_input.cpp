/*
 * Translates Qt mouse events into the runtime's button, shift and coordinate values and hands them
 * to the sequencer. The position is first cut to a whole pixel and then mapped by the toUser
 * function given at construction. Presses, double clicks and releases of a button without a
 * runtime code are dropped before either step; moves are passed on regardless.
 */
#include "platform/qt_mouse_input.h"

#include <QMouseEvent>
#include <cmath>

namespace umbrane {

int ButtonCodeOf(int qtButton) {
  switch (qtButton) {
    case Qt::LeftButton: return kLeftButton;
    case Qt::RightButton: return kRightButton;
    case Qt::MiddleButton: return kMiddleButton;
    default: return 0;
  }
}

// Several buttons can be held at once, so their codes are ORed: left and right together give
// kLeftButton | kRightButton.
int ButtonsHeldCodeOf(int qtButtons) {
  int code = 0;
  if (qtButtons & Qt::LeftButton) code |= kLeftButton;
  if (qtButtons & Qt::RightButton) code |= kRightButton;
  if (qtButtons & Qt::MiddleButton) code |= kMiddleButton;
  return code;
}

int ShiftCodeOf(int qtModifiers) {
  int code = 0;
  if (qtModifiers & Qt::ShiftModifier) code |= kShiftMask;
  if (qtModifiers & Qt::ControlModifier) code |= kCtrlMask;
  if (qtModifiers & Qt::AltModifier) code |= kAltMask;
  return code;
}

// toUser must hold a callable, since calling an empty std::function throws.
QtMouseInput::QtMouseInput(MouseEvents& events, ToUser toUser)
    : sequencer_(events), toUser_(std::move(toUser)) {}

namespace {

// The runtime reports the pixel the pointer is on, a whole number of pixels.
QPointF PixelOf(const QMouseEvent& event) {
  // floor rounds towards the lower pixel on both sides of zero: 12.7 becomes 12, and -0.5 becomes
  // -1 where a plain cast would give 0.
  return QPointF(std::floor(event.position().x()), std::floor(event.position().y()));
}

}  // namespace

void QtMouseInput::Press(const QMouseEvent& event) {
  const int button = ButtonCodeOf(event.button());
  if (button == 0) return;
  const QPointF p = toUser_(PixelOf(event));
  sequencer_.Press(button, ShiftCodeOf(event.modifiers()), static_cast<float>(p.x()),
                   static_cast<float>(p.y()));
}

void QtMouseInput::DoubleClick(const QMouseEvent& event) {
  const int button = ButtonCodeOf(event.button());
  if (button == 0) return;
  const QPointF p = toUser_(PixelOf(event));
  sequencer_.DoubleClickPress(button, ShiftCodeOf(event.modifiers()), static_cast<float>(p.x()),
                              static_cast<float>(p.y()));
}

void QtMouseInput::Release(const QMouseEvent& event) {
  const int button = ButtonCodeOf(event.button());
  if (button == 0) return;
  const QPointF p = toUser_(PixelOf(event));
  sequencer_.Release(button, ShiftCodeOf(event.modifiers()), static_cast<float>(p.x()),
                     static_cast<float>(p.y()));
}

void QtMouseInput::Move(const QMouseEvent& event) {
  const QPointF p = toUser_(PixelOf(event));
  // A Qt move event names no single button, so this passes the set held during the move.
  sequencer_.Move(ButtonsHeldCodeOf(event.buttons()), ShiftCodeOf(event.modifiers()),
                  static_cast<float>(p.x()), static_cast<float>(p.y()));
}

}  // namespace umbrane
