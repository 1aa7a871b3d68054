// A widget base that raises the runtime's mouse events (see mouse_events.h) from Qt's
// mouse input. A control derives from MouseEventWidget<QWidget or another widget class>
// and, if it has a user scale, maps widget positions to it in MapToUser.
#pragma once

#include <QEvent>
#include <QMouseEvent>
#include <QPointF>

#include "platform/mouse_events.h"
#include "platform/qt_mouse_input.h"

namespace umbrane {

template <class WidgetBase>
class MouseEventWidget : public WidgetBase, public MouseEvents {
 public:
  explicit MouseEventWidget(QWidget* parent = nullptr)
      : WidgetBase(parent),
        mouseInput_(*this, [this](QPointF position) { return MapToUser(position); }) {}

 protected:
  // Widget pixels by default.
  virtual QPointF MapToUser(QPointF widgetPosition) const { return widgetPosition; }

  void mousePressEvent(QMouseEvent* event) override { mouseInput_.Press(*event); }
  // Overridden so the second press of a double-click raises DblClick and no MouseDown.
  void mouseDoubleClickEvent(QMouseEvent* event) override { mouseInput_.DoubleClick(*event); }
  void mouseReleaseEvent(QMouseEvent* event) override { mouseInput_.Release(*event); }
  void mouseMoveEvent(QMouseEvent* event) override { mouseInput_.Move(*event); }
  // Another window became active (a dialog, another program, the focus moved away) or the
  // control went out of sight: a press held on it will not see its release here.
  bool event(QEvent* event) override {
    if (event->type() == QEvent::WindowDeactivate || event->type() == QEvent::Hide) mouseInput_.LoseCapture();
    return WidgetBase::event(event);
  }

 private:
  QtMouseInput mouseInput_;
};

}  // namespace umbrane
