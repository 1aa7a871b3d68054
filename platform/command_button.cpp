/*
 * Draws a push button in one of two ways: by Qt's own painting, or, while a face picture is set,
 * as a style bevel with the picture, a light band and the caption painted on top by hand. The
 * setters only change stored state such as the icon, the palette or the picture, and the next
 * paint reads it.
 */
#include "platform/command_button.h"

#include <QPainter>
#include <QPixmap>
#include <QStyleOptionButton>
#include <QStylePainter>

namespace umbrane {

CommandButton::CommandButton(QWidget* parent, const QString& caption)
    : QPushButton(caption, parent) {
  setAutoDefault(false);  // Enter in a text box must not press a button of the window
  // Click is looked up at each press, so the window may set or replace it after construction.
  connect(this, &QPushButton::clicked, this, [this] {
    if (Click) Click();
  });
}

void CommandButton::SetPicture(const QImage& picture) {
  if (picture.isNull()) {
    setIcon(QIcon());
    return;
  }
  setIcon(QIcon(QPixmap::fromImage(picture)));
  // Without this the icon would be shrunk to the style's default icon size.
  setIconSize(picture.size());
}

void CommandButton::SetFacePicture(const QImage& picture) {
  facePicture_ = picture;
  update();
}

void CommandButton::paintEvent(QPaintEvent* event) {
  if (facePicture_.isNull()) {
    QPushButton::paintEvent(event);
    return;
  }
  QStylePainter painter(this);
  QStyleOptionButton option;
  initStyleOption(&option);
  option.text.clear();
  option.icon = QIcon();
  painter.drawControl(QStyle::CE_PushButtonBevel, option);

  const bool pressed = isDown() || isChecked();
  // Three pixels on each side stay free for the bevel.
  const QRect face = rect().adjusted(3, 3, -3, -3).translated(pressed ? 1 : 0, pressed ? 1 : 0);
  // Scaled to cover the face, the overflow cut evenly from both sides.
  const QImage cover = facePicture_.scaled(face.size(), Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
  // A 200x100 picture on a 50x50 face is scaled to 100x50, and the cut starts at x = 25.
  const QRect cut((cover.width() - face.width()) / 2, (cover.height() - face.height()) / 2, face.width(),
                  face.height());
  painter.drawImage(face, cover, cut);

  const int band = qMin(face.height(), fontMetrics().height() + 2);
  // QRect::bottom() is top + height - 1, hence the + 1.
  const QRect captionBand(face.left(), face.bottom() + 1 - band, face.width(), band);
  painter.fillRect(captionBand, QColor(255, 255, 255, 190));
  // Painted before the caption, so the veil pales the picture but not the text.
  if (!isEnabled()) painter.fillRect(face, QColor(255, 255, 255, 120));
  painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
  painter.drawText(captionBand, Qt::AlignCenter | Qt::TextShowMnemonic, text());
}

void CommandButton::SetForeColor(OleColor color) {
  QPalette colors = palette();
  for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
    colors.setColor(group, QPalette::ButtonText, ToQColor(color));
  }
  setPalette(colors);
}

void CommandButton::SetBackColor(OleColor color) {
  QPalette colors = palette();
  colors.setColor(QPalette::Button, ToQColor(color));
  setPalette(colors);
}

}  // namespace umbrane
