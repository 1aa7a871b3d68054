// Ending the process at once, as closing the main window does: no other window's
// QueryUnload or Unload handler runs, no timer fires afterwards, and the event loop is
// left. A computation still on the stack ends at its next message pump (see
// message_pump.h), instead of running on behind hidden windows.
#pragma once

namespace umbrane {

void EndProcess(int exitCode = 0);
bool IsProcessEnding();
int ProcessExitCode();

// Tests that end the "process" start the next case afresh.
void ClearProcessEndingForTests();

}  // namespace umbrane
