// The picture box control: shows a Canvas and raises mouse events in the canvas's user
// scale. All drawing goes through canvas(); the widget only paints the canvas image, so
// drawings persist through covering and repainting and appear at the next paint.
//
// Border: none, or the sunken 3D border that takes 2 pixels on every side. The canvas is
// the inner area; resizing the box resizes the canvas and keeps the pixel size of one
// user unit. Child controls placed with MoveInContainerUnits use the canvas's scale; the
// border is drawn over them, so a child larger than the box leaves it whole.
//
// Pointer: the box's own pointer is the default, which shows the window's pointer.
#pragma once

#include <QFrame>

#include "platform/canvas.h"
#include "platform/mouse_event_widget.h"
#include "platform/mouse_pointer.h"

class QPainter;

namespace umbrane {

enum class BoxBorder { kNone, kFixedSingle3D };

class PictureBox : public MouseEventWidget<QFrame> {
  Q_OBJECT

 public:
  explicit PictureBox(QWidget* parent = nullptr, BoxBorder border = BoxBorder::kNone);

  // The canvas always has the box's current inner size, also right after a resize or
  // setGeometry of a box not shown yet (whose resize event Qt delivers only at the show).
  Canvas& canvas() {
    FollowWidgetSize();
    return canvas_;
  }
  const Canvas& canvas() const {
    FollowWidgetSize();
    return canvas_;
  }

  void SetBorder(BoxBorder border);
  int BorderWidth() const;
  // Outer geometry for a wanted inner (canvas) size.
  void SetInnerSize(int width, int height);
  // Where the canvas's pixel (0, 0) lies inside the widget.
  QPoint CanvasOrigin() const { return QPoint(BorderWidth(), BorderWidth()); }

  // User coordinates of a widget pixel; may lie outside the scale's range.
  QPointF ToUser(QPointF widgetPosition) const;

  // The box's own pointer; its default shows the window's pointer.
  PointerSetting Pointer{this};

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void childEvent(QChildEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  QPointF MapToUser(QPointF widgetPosition) const override { return ToUser(widgetPosition); }

 private:
  class BorderOverlay;
  void FollowWidgetSize() const;
  void DrawBorder(QPainter& painter) const;
  // The border's own ring above every child, sized to the box.
  void PlaceBorderOverlay();

  mutable Canvas canvas_;  // its size follows the widget's, whenever that is read
  BoxBorder border_;
  BorderOverlay* borderOverlay_ = nullptr;
};

}  // namespace umbrane
