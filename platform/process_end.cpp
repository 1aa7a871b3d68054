#include "platform/process_end.h"

#include <QApplication>
#include <QWidget>

namespace umbrane {
namespace {

bool gEnding = false;
int gExitCode = 0;

}  // namespace

void EndProcess(int exitCode) {
  if (gEnding) return;
  gEnding = true;
  gExitCode = exitCode;
  // Windows see the flag in their close handling and close without their handlers.
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (window->isVisible()) window->close();
  }
  QCoreApplication::exit(exitCode);
}

bool IsProcessEnding() { return gEnding; }
int ProcessExitCode() { return gExitCode; }

void ClearProcessEndingForTests() {
  gEnding = false;
  gExitCode = 0;
}

}  // namespace umbrane
