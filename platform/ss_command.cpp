/*
 * Passes each pointer crossing to the base button first, then to the callback if one is set.
 */
#include "platform/ss_command.h"

namespace umbrane {

void SSCommand::enterEvent(QEnterEvent* event) {
  CommandButton::enterEvent(event);
  if (MouseEnter) MouseEnter();
}

void SSCommand::leaveEvent(QEvent* event) {
  CommandButton::leaveEvent(event);
  if (MouseLeave) MouseLeave();
}

}  // namespace umbrane
