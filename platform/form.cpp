#include "platform/form.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>

#include "platform/process_end.h"
#include "platform/units.h"

namespace umbrane {
namespace {

// The form that last received Activate; a window activation that returns to it from
// another program is not an activation inside the application.
QPointer<Form> gLastActivated;

// An owned window is a dialog for the window system: only then does it carry the
// transient-for link that keeps it above its owner when the owner is clicked. A window
// type of its own (tool window, splash) stays as it is.
Qt::WindowFlags WithOwnerType(Qt::WindowFlags flags, bool owned) {
  const Qt::WindowFlags type = flags & Qt::WindowType_Mask;
  if (!owned || (type != Qt::Window && type != Qt::Dialog)) return flags;
  return (flags & ~Qt::WindowType_Mask) | Qt::Dialog;
}

}  // namespace

Form::Form(QWidget* parent) : QWidget(parent, WithOwnerType(Qt::Window, parent != nullptr)) {}

Form* LastActivatedForm() { return gLastActivated.data(); }

void Form::Load() {
  if (loaded_ || loading_) return;
  loading_ = true;
  Form_Load();
  loading_ = false;
  loaded_ = true;
}

void Form::Show(Form* owner) {
  if (owner != nullptr && parentWidget() != owner) {
    // Reparenting keeps the fixed size; the flags keep the border and gain the owner link.
    setParent(owner, WithOwnerType(windowFlags() | Qt::Window, true));
  }
  Load();
  if (!loaded_) return;  // Form_Load unloaded it
  const bool wasVisible = isVisible();
  show();
  raise();
  activateWindow();
  if (!wasVisible || gLastActivated != this) RaiseActivate();
}

bool Form::Unload() {
  if (!loaded_ && !isVisible()) return true;
  pendingUnloadMode_ = UnloadMode::kCode;
  const bool closed = close();
  pendingUnloadMode_ = UnloadMode::kUserClose;
  if (closed) loaded_ = false;
  return closed;
}

void Form::RaiseActivate() {
  gLastActivated = this;
  Form_Activate();
}

bool Form::event(QEvent* event) {
  if (event->type() == QEvent::WindowActivate && gLastActivated != this && loaded_ &&
      !IsProcessEnding()) {
    RaiseActivate();
  }
  return QWidget::event(event);
}

void Form::closeEvent(QCloseEvent* event) {
  if (IsProcessEnding()) {
    loaded_ = false;
    event->accept();
    return;
  }
  const UnloadMode mode = event->spontaneous() ? UnloadMode::kUserClose : pendingUnloadMode_;
  bool cancel = false;
  Form_QueryUnload(cancel, mode);
  if (!cancel && !IsProcessEnding()) Form_Unload(cancel);
  if (cancel && !IsProcessEnding()) {
    event->ignore();
    return;
  }
  loaded_ = false;
  if (gLastActivated == this) gLastActivated = nullptr;
  event->accept();
}

void Form::SetBorderStyle(FormBorder border, bool showInTaskbar) {
  border_ = border;
  Qt::WindowFlags flags = Qt::Window;
  switch (border) {
    case FormBorder::kNone:
      // No frame, title bar or taskbar button.
      flags = Qt::SplashScreen | Qt::FramelessWindowHint;
      break;
    case FormBorder::kFixedSingle:
      flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
               Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint;
      break;
    case FormBorder::kSizable:
      break;
    case FormBorder::kFixedDialog:
      flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
               Qt::WindowCloseButtonHint;
      break;
    case FormBorder::kFixedToolWindow:
      flags = Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
      break;
  }
  // A window without a taskbar button: a tool window stays off the taskbar.
  if (!showInTaskbar && border != FormBorder::kNone) flags = (flags & ~Qt::Window) | Qt::Tool;
  const bool wasVisible = isVisible();
  setWindowFlags(WithOwnerType(flags, parentWidget() != nullptr));
  ApplyFixedSize();
  if (wasVisible) show();
}

void Form::ApplyFixedSize() {
  if (border_ == FormBorder::kSizable) {
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  } else {
    setFixedSize(size());
  }
}

void Form::SetBackColor(OleColor color) {
  QPalette colors = palette();
  colors.setColor(QPalette::Window, ToQColor(color));
  setPalette(colors);
  setAutoFillBackground(true);
}

void Form::MoveTwips(double left, double top) { move(TwipsToPixels(left), TwipsToPixels(top)); }

void Form::CenterOnScreen() {
  const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
  if (screen == nullptr) return;
  QRect frame = frameGeometry();
  frame.moveCenter(screen->geometry().center());
  move(frame.topLeft());
}

void Form::SetClientSizePixels(int width, int height) {
  setMinimumSize(0, 0);
  setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  resize(width, height);
  ApplyFixedSize();
}

void Form::SetClientSizeTwips(double width, double height) {
  SetClientSizePixels(TwipsToPixels(width), TwipsToPixels(height));
}

}  // namespace umbrane
