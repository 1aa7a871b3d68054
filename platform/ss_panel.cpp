/*
 * Keeps the caption, picture and colours as plain fields and draws the whole panel from them on
 * every paint. The layers go from back to front: back colour, stretched picture, bevel, caption.
 */
#include "platform/ss_panel.h"

#include <QPainter>

namespace umbrane {

SSPanel::SSPanel(QWidget* parent, const QString& caption) : QFrame(parent), caption_(caption) {}

void SSPanel::SetCaption(const QString& caption) {
  caption_ = caption;
  update();
}

void SSPanel::SetPicture(const QImage& picture) {
  picture_ = picture;
  update();
}

void SSPanel::SetFontSpec(const FontSpec& font) {
  setFont(MakeFont(font));
  update();
}

void SSPanel::SetForeColor(OleColor color) {
  foreColor_ = color;
  update();
}

void SSPanel::SetBackColor(OleColor color) {
  backColor_ = color;
  update();
}

void SSPanel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // Filled even when a picture follows, so the back colour shows through any transparent parts of
  // it.
  painter.fillRect(rect(), ToQColor(backColor_));
  if (!picture_.isNull()) {
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.drawImage(rect(), picture_);
  }
  // Raised bevel: light on the top and left edges, dark on the bottom and right.
  painter.setPen(QColor(255, 255, 255));
  painter.drawLine(0, 0, width() - 1, 0);
  painter.drawLine(0, 0, 0, height() - 1);
  painter.setPen(QColor(128, 128, 128));
  // The dark lines come after the light ones and so take the shared top right and bottom left
  // corner pixels.
  painter.drawLine(0, height() - 1, width() - 1, height() - 1);
  painter.drawLine(width() - 1, 0, width() - 1, height() - 1);
  if (caption_.isEmpty()) return;
  painter.setPen(ToQColor(foreColor_));
  painter.drawText(rect(), Qt::AlignCenter | Qt::TextWordWrap, caption_);
}

}  // namespace umbrane
