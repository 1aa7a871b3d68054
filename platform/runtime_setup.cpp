#include "platform/runtime_setup.h"

#include "platform/dialogs.h"
#include "platform/fonts.h"
#include "platform/message_pump.h"

namespace umbrane {

void SetUpRuntime(const QString& applicationTitle) {
  InstallJapaneseFonts();
  InstallQtMessagePump();
  SetMessageBoxTitle(applicationTitle);
}

}  // namespace umbrane
