// Drop-down list (not editable). Click is raised on every user selection and on every
// code set of ListIndex, before the set returns, even when the index does not change:
// callers rely on the click to re-apply a rule (a value read as 10.5 becomes 10 through
// the list's click although the list already shows 10). An index outside -1..count-1
// is refused (false) and changes nothing, so a reader can count it as a failure.
#pragma once

#include <QComboBox>
#include <functional>

#include "platform/fonts.h"

namespace umbrane {

class DropDownList : public QComboBox {
  Q_OBJECT

 public:
  explicit DropDownList(QWidget* parent = nullptr);

  void AddItem(const QString& item) { addItem(item); }
  void Clear();
  int ListCount() const { return count(); }
  QString List(int index) const { return itemText(index); }
  QString Text() const { return currentIndex() < 0 ? QString() : currentText(); }
  int ListIndex() const { return currentIndex(); }
  [[nodiscard]] bool SetListIndex(int index);
  void SetFontSpec(const FontSpec& font) { setFont(MakeFont(font)); }

  std::function<void()> Click;
};

}  // namespace umbrane
