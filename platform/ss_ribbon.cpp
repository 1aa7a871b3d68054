/*
 * Sends user clicks and code through the same SetValue. It releases the sibling that is down,
 * stores and shows the new state, and only then calls Click, so a handler already reads the new
 * value.
 */
#include "platform/ss_ribbon.h"

namespace umbrane {

SSRibbon::SSRibbon(QWidget* parent, const QString& caption) : QToolButton(parent) {
  setText(caption);
  setCheckable(true);  // a down ribbon looks pressed
  setToolButtonStyle(Qt::ToolButtonTextOnly);
  connect(this, &QToolButton::clicked, this, [this] {
    SetValue(value_ == kRibbonDown ? kRibbonUp : kRibbonDown);
  });
}

void SSRibbon::Show(int value) {
  value_ = value;
  setChecked(value == kRibbonDown);
}

SSRibbon* SSRibbon::DownSiblingOtherThanThis() const {
  // Without a parent there is no group, so nothing else has to be released.
  if (parentWidget() == nullptr) return nullptr;
  for (SSRibbon* sibling :
       parentWidget()->findChildren<SSRibbon*>(QString(), Qt::FindDirectChildrenOnly)) {
    if (sibling != this && sibling->value_ == kRibbonDown) return sibling;
  }
  return nullptr;
}

void SSRibbon::SetValue(int value) {
  const int wanted = value != 0 ? kRibbonDown : kRibbonUp;
  // Ends the recursion too: a handler that sets the value again gets no second event.
  if (wanted == value_) return;
  if (wanted == kRibbonDown) {
    if (SSRibbon* other = DownSiblingOtherThanThis()) other->SetValue(kRibbonUp);
    // The released one's handler may have pressed this ribbon itself meanwhile.
    if (value_ == kRibbonDown) return;
  }
  Show(wanted);
  if (Click) Click(wanted);
}

}  // namespace umbrane
