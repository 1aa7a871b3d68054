#include "platform/picture_box.h"

#include <QChildEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QRegion>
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
  ClipChildren();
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
  ClipChildren();
}

void PictureBox::childEvent(QChildEvent* event) {
  QFrame::childEvent(event);
  if (event->added() && event->child()->isWidgetType()) {
    auto* child = static_cast<QWidget*>(event->child());
    child->installEventFilter(this);
    ClipChild(child);
  }
}

bool PictureBox::eventFilter(QObject* watched, QEvent* event) {
  if ((event->type() == QEvent::Move || event->type() == QEvent::Resize) && watched->isWidgetType() &&
      watched->parent() == this) {
    ClipChild(static_cast<QWidget*>(watched));
  }
  return QFrame::eventFilter(watched, event);
}

void PictureBox::ClipChild(QWidget* child) const {
  if (child->isWindow()) return;
  const QRect inner(CanvasOrigin(), QSize(std::max(0, width() - 2 * BorderWidth()), std::max(0, height() - 2 * BorderWidth())));
  const QRect shown = inner.intersected(child->geometry());
  if (shown == child->geometry()) {
    child->clearMask();
  } else if (shown.isEmpty()) {
    // An empty region would mean no mask at all; a region beside the child shows nothing.
    child->setMask(QRegion(-1, -1, 1, 1));
  } else {
    child->setMask(QRegion(shown.translated(-child->pos())));
  }
}

void PictureBox::ClipChildren() const {
  for (QWidget* child : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) ClipChild(child);
}

}  // namespace umbrane
