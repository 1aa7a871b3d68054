/*
 * Maps a stored pointer kind to a widget's cursor, and separately holds an application-wide wait
 * cursor for an object's lifetime.
 */
#include "platform/mouse_pointer.h"

#include <QApplication>
#include <QWidget>

namespace umbrane {

void PointerSetting::SetKind(MousePointer kind) {
  kind_ = kind;
  Apply();
}

void PointerSetting::SetIcon(const QCursor& icon) {
  // Kept under any kind, so a later switch to kCustom finds it.
  icon_ = icon;
  Apply();
}

void PointerSetting::Apply() {
  switch (kind_) {
    case MousePointer::kDefault: widget_->unsetCursor(); break;
    case MousePointer::kArrow: widget_->setCursor(Qt::ArrowCursor); break;
    case MousePointer::kCrosshair: widget_->setCursor(Qt::CrossCursor); break;
    case MousePointer::kHourglass: widget_->setCursor(Qt::WaitCursor); break;
    case MousePointer::kCustom:
      widget_->setCursor(icon_ ? *icon_ : QCursor(Qt::ArrowCursor));
      break;
  }
}

// Qt stacks override cursors, so with nested objects the hourglass stays until the outermost one
// ends.
HourglassWhileBusy::HourglassWhileBusy() { QApplication::setOverrideCursor(Qt::WaitCursor); }

HourglassWhileBusy::~HourglassWhileBusy() { QApplication::restoreOverrideCursor(); }

}  // namespace umbrane
