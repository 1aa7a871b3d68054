/*
 * Keeps colours and transparency in fields that the setters change, each then calling ApplyColors
 * to derive the whole palette and background state again.
 */
#include "platform/label.h"

#include <QMouseEvent>

namespace umbrane {

Label::Label(QWidget* parent, const QString& caption) : QLabel(caption, parent) {
  setAlignment(Qt::AlignLeft | Qt::AlignTop);
  setWordWrap(true);  // a long caption wraps within the label's own size
  ApplyColors();
}

void Label::SetAlignment(TextAlignment alignment) {
  switch (alignment) {
    case TextAlignment::kLeft: setAlignment(Qt::AlignLeft | Qt::AlignTop); break;
    case TextAlignment::kRight: setAlignment(Qt::AlignRight | Qt::AlignTop); break;
    case TextAlignment::kCenter: setAlignment(Qt::AlignHCenter | Qt::AlignTop); break;
  }
}

void Label::SetForeColor(OleColor color) {
  foreColor_ = color;
  ApplyColors();
}

void Label::SetBackColor(OleColor color) {
  backColor_ = color;
  hasBackColor_ = true;
  ApplyColors();
}

void Label::SetTransparent(bool transparent) {
  transparent_ = transparent;
  ApplyColors();
}

void Label::ApplyColors() {
  QPalette colors = palette();
  colors.setColor(QPalette::WindowText, ToQColor(foreColor_));
  if (hasBackColor_) colors.setColor(QPalette::Window, ToQColor(backColor_));
  setPalette(colors);
  // Transparency wins over a back colour but does not erase it: SetTransparent(false) brings the
  // fill back. Without any SetBackColor call nothing is filled.
  setAutoFillBackground(!transparent_ && hasBackColor_);
  setAttribute(Qt::WA_TranslucentBackground, transparent_);
}

void Label::mouseReleaseEvent(QMouseEvent* event) {
  QLabel::mouseReleaseEvent(event);
  // Qt sends the release to the widget that took the press, even with the pointer outside it, so
  // dragging off the label cancels the click.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && Click) {
    Click();
  }
}

}  // namespace umbrane
