// The Qt message pump behind WaitSeconds: installs into the core a pump that processes the
// pending Qt events (input, paint, timers) and a monotonic clock. Inside a waiting loop the
// pump sleeps about a millisecond between rounds instead of spinning; a single yield from
// a running computation does not sleep.
//
// After EndProcess, the next pump ends the process: a computation still on the stack
// must not run on behind closed windows.
#pragma once

namespace umbrane {

void InstallQtMessagePump();

// One round of the pump, as installed (exposed for tests).
void PumpQtMessagesOnce();

// After EndProcess: ends the process at once (every pump calls this after its round).
void EndNowIfProcessEnding();

}  // namespace umbrane
