#include "platform/picture_box.h"

#include <QChildEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QRegion>
#include <qdrawutil.h>
#include <algorithm>

namespace umbrane {

// The ring of the box's border, drawn again above its child controls. A child never shows
// over the border, as the runtime keeps children within their container's inner area; the
// ring is cut to the border itself, so it hides nothing else and takes no clicks.
class PictureBox::BorderOverlay : public QWidget {
 public:
  explicit BorderOverlay(PictureBox* box) : QWidget(box), box_(box) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    box_->DrawBorder(painter);
  }

 private:
  PictureBox* box_;
};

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
  PlaceBorderOverlay();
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

void PictureBox::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  painter.drawImage(CanvasOrigin(), canvas().Image());
  DrawBorder(painter);
}

void PictureBox::DrawBorder(QPainter& painter) const {
  // The sunken 3D border on the box's own outer pixels.
  if (border_ == BoxBorder::kFixedSingle3D) qDrawWinPanel(&painter, rect(), palette(), true);
}

void PictureBox::resizeEvent(QResizeEvent* event) {
  QFrame::resizeEvent(event);
  FollowWidgetSize();
  PlaceBorderOverlay();
}

void PictureBox::childEvent(QChildEvent* event) {
  QFrame::childEvent(event);
  // A control added or raised later would lie above the ring.
  QObject* child = event->child();
  if (event->added() && child->isWidgetType() && child != static_cast<QObject*>(borderOverlay_)) {
    child->installEventFilter(this);
    if (borderOverlay_ != nullptr) borderOverlay_->raise();
  }
}

bool PictureBox::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::ZOrderChange && borderOverlay_ != nullptr && watched->parent() == this) {
    borderOverlay_->raise();
  }
  return QFrame::eventFilter(watched, event);
}

void PictureBox::PlaceBorderOverlay() {
  if (BorderWidth() == 0) {
    if (borderOverlay_ != nullptr) borderOverlay_->hide();
    return;
  }
  if (borderOverlay_ == nullptr) borderOverlay_ = new BorderOverlay(this);
  borderOverlay_->setGeometry(rect());
  const int border = BorderWidth();
  borderOverlay_->setMask(QRegion(rect()) - QRegion(rect().adjusted(border, border, -border, -border)));
  borderOverlay_->raise();
  borderOverlay_->show();
}

}  // namespace umbrane
