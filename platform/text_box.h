// Text box. Change is raised on every change of the text, typed or set from code, before
// the set returns; setting the identical text raises nothing. A handler may set the text
// again from inside its own Change, which raises a nested Change (a box reset to "0"
// runs its check once more). KeyDown reports the key code (13 for Enter) and the shift code.
#pragma once

#include <QLineEdit>
#include <functional>

#include "platform/colors.h"
#include "platform/fonts.h"

namespace umbrane {

class TextBox : public QLineEdit {
  Q_OBJECT

 public:
  explicit TextBox(QWidget* parent = nullptr);

  QString Text() const { return text(); }
  void SetText(const QString& text);
  void SetFontSpec(const FontSpec& font) { setFont(MakeFont(font)); }

  std::function<void()> Change;
  std::function<void(int keyCode, int shift)> KeyDown;
  std::function<void()> GotFocus;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
};

}  // namespace umbrane
