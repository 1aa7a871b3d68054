/*
 * Paints the frame by hand, with the font, palette and caption that the setters store. The caption
 * is drawn last, on a filled patch that interrupts the border behind it.
 */
#include "platform/ss_frame.h"

#include <QPainter>

namespace umbrane {

SSFrame::SSFrame(QWidget* parent, const QString& caption) : QFrame(parent), caption_(caption) {}

void SSFrame::SetCaption(const QString& caption) {
  caption_ = caption;
  update();
}

void SSFrame::SetFontSpec(const FontSpec& font) {
  setFont(MakeFont(font));
  update();
}

void SSFrame::SetBackColor(OleColor color) {
  QPalette colors = palette();
  colors.setColor(QPalette::Window, ToQColor(color));
  setPalette(colors);
  setAutoFillBackground(true);
}

void SSFrame::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QFontMetrics metrics(font());
  // The border runs through the middle of the caption's line, as a group frame does.
  const int top = caption_.isEmpty() ? 0 : metrics.height() / 2;
  // The etched look is two outlines one pixel apart. On a frame 100 pixels wide the dark one spans
  // columns 0 to 98 and the light one 1 to 99, because drawRect covers one pixel more than the
  // rectangle's width.
  const QRect border = rect().adjusted(0, top, -1, -1);
  painter.setPen(palette().color(QPalette::Dark));
  painter.drawRect(border.adjusted(0, 0, -1, -1));
  painter.setPen(palette().color(QPalette::Light));
  painter.drawRect(border.adjusted(1, 1, 0, 0));
  if (caption_.isEmpty()) return;
  const QRect textRect(8, 0, metrics.horizontalAdvance(caption_) + 4, metrics.height());
  painter.fillRect(textRect, palette().color(QPalette::Window));
  painter.setPen(palette().color(QPalette::WindowText));
  painter.drawText(textRect, Qt::AlignCenter, caption_);
}

}  // namespace umbrane
