// Option button: the option buttons in one container exclude each other. Value set from
// code, Click on a user choice.
#pragma once

#include <QRadioButton>
#include <functional>

#include "platform/colors.h"

namespace umbrane {

class OptionButton : public QRadioButton {
  Q_OBJECT

 public:
  explicit OptionButton(QWidget* parent = nullptr, const QString& caption = {});

  bool Value() const { return isChecked(); }
  void SetValue(bool value) { setChecked(value); }
  void SetBackColor(OleColor color);

  std::function<void()> Click;
};

}  // namespace umbrane
