#include "platform/picture_box.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>


namespace umbrane {

PictureBox::PictureBox(QWidget* parent, BoxBorder border)
    : MouseEventWidget<QFrame>(parent), border_(border) {
  setMouseTracking(true);  // moves are reported with no button held too
  setAttribute(Qt::WA_OpaquePaintEvent);
  canvas_.Changed = [this] { update(); };
  SetBorder(border);
}

void PictureBox::SetBorder(BoxBorder border) {
  border_ = border;
  if (border_ == BoxBorder::kFixedSingle3D) {
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(2);
  } else {
    setFrameStyle(QFrame::NoFrame);
    setLineWidth(0);
  }
  setContentsMargins(0, 0, 0, 0);
  FollowWidgetSize();
  update();
}

void PictureBox::FollowWidgetSize() const {
  canvas_.Resize(std::max(0, width() - 2 * BorderWidth()), std::max(0, height() - 2 * BorderWidth()));
}

int PictureBox::BorderWidth() const { return border_ == BoxBorder::kFixedSingle3D ? 2 : 0; }

void PictureBox::SetInnerSize(int width, int height) {
  resize(width + 2 * BorderWidth(), height + 2 * BorderWidth());
  FollowWidgetSize();
}

QPointF PictureBox::ToUser(QPointF widgetPosition) const {
  const QPointF inner = widgetPosition - QPointF(CanvasOrigin());
  const UserScale& scale = canvas().Scaling();
  return QPointF(scale.ToUserX(inner.x()), scale.ToUserY(inner.y()));
}

void PictureBox::paintEvent(QPaintEvent* event) {
  {
    QPainter painter(this);
    painter.drawImage(CanvasOrigin(), canvas().Image());
  }
  QFrame::paintEvent(event);  // the border over the edges
}

void PictureBox::resizeEvent(QResizeEvent* event) {
  QFrame::resizeEvent(event);
  FollowWidgetSize();
}

}  // namespace umbrane
