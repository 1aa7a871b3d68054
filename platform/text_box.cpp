#include "platform/text_box.h"

#include <QKeyEvent>

#include "platform/qt_mouse_input.h"

namespace umbrane {

TextBox::TextBox(QWidget* parent) : QLineEdit(parent) {
  // textChanged comes for typing and for setText alike, always from this thread, so a
  // direct connection raises Change before the set returns.
  connect(this, &QLineEdit::textChanged, this, [this] {
    if (Change) Change();
  }, Qt::DirectConnection);
}

void TextBox::SetText(const QString& newText) {
  if (newText == text()) return;
  setText(newText);
}

namespace {

// The runtime's key codes: letters and digits are their upper-case character codes,
// Enter is 13, Escape 27, Backspace 8, Tab 9, Delete 46.
int KeyCodeOf(const QKeyEvent& event) {
  switch (event.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Tab: return 9;
    case Qt::Key_Delete: return 46;
    case Qt::Key_Left: return 37;
    case Qt::Key_Up: return 38;
    case Qt::Key_Right: return 39;
    case Qt::Key_Down: return 40;
    default: break;
  }
  if ((event.key() >= Qt::Key_0 && event.key() <= Qt::Key_9) ||
      (event.key() >= Qt::Key_A && event.key() <= Qt::Key_Z)) {
    return event.key();
  }
  return 0;
}

}  // namespace

void TextBox::keyPressEvent(QKeyEvent* event) {
  if (KeyDown) KeyDown(KeyCodeOf(*event), ShiftCodeOf(event->modifiers()));
  QLineEdit::keyPressEvent(event);
}

void TextBox::focusInEvent(QFocusEvent* event) {
  QLineEdit::focusInEvent(event);
  if (GotFocus) GotFocus();
}

}  // namespace umbrane
