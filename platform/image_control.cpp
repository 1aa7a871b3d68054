#include "platform/image_control.h"

#include <QMouseEvent>
#include <QPainter>

#include "platform/qt_mouse_input.h"

namespace umbrane {

ImageControl::ImageControl(QWidget* parent) : QWidget(parent) {
  mouseInput_ = std::make_unique<QtMouseInput>(*this, [](QPointF position) { return position; });
}

ImageControl::~ImageControl() = default;

void ImageControl::SetPicture(const QImage& picture) {
  picture_ = picture;
  vectorPicture_ = nullptr;
  update();
}

void ImageControl::SetVectorPicture(VectorPicture picture) {
  vectorPicture_ = std::move(picture);
  picture_ = QImage();
  update();
}

void ImageControl::SetStretch(bool stretch) {
  stretch_ = stretch;
  update();
}

void ImageControl::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  if (vectorPicture_) {
    vectorPicture_(painter, QRectF(rect()));
    return;
  }
  if (picture_.isNull()) return;
  painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
  if (stretch_) painter.drawImage(rect(), picture_);
  else painter.drawImage(0, 0, picture_);
}

void ImageControl::mousePressEvent(QMouseEvent* event) { mouseInput_->Press(*event); }
void ImageControl::mouseDoubleClickEvent(QMouseEvent* event) { mouseInput_->DoubleClick(*event); }
void ImageControl::mouseReleaseEvent(QMouseEvent* event) { mouseInput_->Release(*event); }
void ImageControl::mouseMoveEvent(QMouseEvent* event) { mouseInput_->Move(*event); }

}  // namespace umbrane
