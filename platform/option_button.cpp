/*
 * Adapts a Qt radio button to a Click callback and a settable background.
 */
#include "platform/option_button.h"

namespace umbrane {

OptionButton::OptionButton(QWidget* parent, const QString& caption)
    : QRadioButton(caption, parent) {
  setAutoExclusive(true);  // exclusive among the siblings in one container
  // Qt emits clicked for user clicks but not for setChecked, so SetValue never runs Click.
  connect(this, &QRadioButton::clicked, this, [this] {
    if (Click) Click();
  });
}

void OptionButton::SetBackColor(OleColor color) {
  QPalette colors = palette();
  colors.setColor(QPalette::Window, ToQColor(color));
  setPalette(colors);
  setAutoFillBackground(true);
}

}  // namespace umbrane
