#include "platform/drop_down_list.h"

#include <QSignalBlocker>

namespace umbrane {

DropDownList::DropDownList(QWidget* parent) : QComboBox(parent) {
  setEditable(false);
  // Only the user's choices come through Qt's signal; code sets raise Click themselves.
  connect(this, &QComboBox::activated, this, [this] {
    if (Click) Click();
  });
}

void DropDownList::Clear() {
  const QSignalBlocker quiet(this);
  clear();
}

bool DropDownList::SetListIndex(int index) {
  if (index < -1 || index >= count()) return false;
  {
    const QSignalBlocker quiet(this);
    setCurrentIndex(index);
  }
  if (Click) Click();
  return true;
}

}  // namespace umbrane
