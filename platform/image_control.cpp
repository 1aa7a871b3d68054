/*
 * Paints either an image or a callback's drawing. Each setter clears the other source, so the last
 * one set is shown; setters only request a repaint, and paintEvent draws.
 */
#include "platform/image_control.h"

#include <QPainter>


namespace umbrane {

ImageControl::ImageControl(QWidget* parent) : MouseEventWidget<QWidget>(parent) {}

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
  // The callback gets the whole control rectangle whatever stretch_ says.
  if (vectorPicture_) {
    vectorPicture_(painter, QRectF(rect()));
    return;
  }
  if (picture_.isNull()) return;
  painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
  if (stretch_) painter.drawImage(rect(), picture_);
  else painter.drawImage(0, 0, picture_);
}

}  // namespace umbrane
