// The control pack's command button: a CommandButton that also reports the pointer
// entering and leaving it (the demo changes the pointer over its buttons).
#pragma once

#include "platform/command_button.h"

namespace umbrane {

class SSCommand : public CommandButton {
  Q_OBJECT

 public:
  using CommandButton::CommandButton;

  std::function<void()> MouseEnter;
  std::function<void()> MouseLeave;

 protected:
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
};

}  // namespace umbrane
