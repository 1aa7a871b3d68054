#pragma once
// The process-wide "a computation is running" state. The area computations yield to the
// message loop while they run; every command that would change their inputs (time slider,
// mask list, zoom and pan, plan edits, project commands, clear result, the demonstration
// sequence, hand-overs from other windows) checks this state and does nothing while it is set.

namespace umbrane {

// True while a computation driver runs, including while it waits inside WaitSeconds.
bool IsComputationBusy();

// Marks a computation as running for the lifetime of the object. Scopes may nest (the state
// stays set until the outermost one ends), so a helper may hold one inside a driver.
class ComputationBusyScope {
 public:
  ComputationBusyScope();
  ~ComputationBusyScope();
  ComputationBusyScope(const ComputationBusyScope&) = delete;
  ComputationBusyScope& operator=(const ComputationBusyScope&) = delete;
};

}  // namespace umbrane
