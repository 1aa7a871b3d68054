// Image control: shows a picture over its container, stretched to its own size when
// Stretch is on (otherwise at its natural size from the top-left corner). A vector picture
// is a paint callback drawn into the control's rectangle on every paint, so it stays sharp
// at any size. Raises mouse events with positions in the control's pixels.
#pragma once

#include <QImage>
#include <QWidget>
#include <functional>

#include "platform/mouse_event_widget.h"

class QPainter;

namespace umbrane {

class ImageControl : public MouseEventWidget<QWidget> {
  Q_OBJECT

 public:
  using VectorPicture = std::function<void(QPainter& painter, const QRectF& target)>;

  explicit ImageControl(QWidget* parent = nullptr);

  void SetPicture(const QImage& picture);
  void SetVectorPicture(VectorPicture picture);
  const QImage& Picture() const { return picture_; }
  void SetStretch(bool stretch);
  bool Stretch() const { return stretch_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QImage picture_;
  VectorPicture vectorPicture_;
  bool stretch_ = true;
};

}  // namespace umbrane
