#pragma once
// The program's only yield point. Long computations call WaitSeconds between pieces of
// work; while it waits it keeps pumping the window messages, so clicks, timers and redraws
// run inside it. The core knows no GUI: the platform installs its message pump here.

#include <functional>

namespace umbrane {

using MessagePump = std::function<void()>;      // pumps pending events once
using MonotonicClock = std::function<double()>;  // seconds, monotonic

void SetMessagePump(MessagePump pump);           // default (and when empty): no-op
void SetMonotonicClock(MonotonicClock clock);    // default (and when empty): steady_clock

// How a wait passes the time between two pumps, given the seconds it still has to wait (0 or
// more). The default (also when empty) sleeps up to a millisecond, so that a waiting loop
// does not spin a processor core. A clock that moves only when told to (a manual clock)
// installs one that moves its own time on instead, so a wait on it ends without sleeping.
using IdleWait = std::function<void(double remainingSeconds)>;
void SetIdleWait(IdleWait idle);

// Pumps the messages at least once and returns as soon as more than `seconds` have passed.
// A negative or non-finite request counts as 0.
void WaitSeconds(double seconds);

// Called at the start of every WaitSeconds call with the requested seconds, pause or not.
// Lets a benchmark time the work between two yields, or a test count the yields.
using WaitHook = std::function<void(double seconds)>;
void SetWaitHook(WaitHook hook);  // empty: none

// With pauses skipped, WaitSeconds calls the hook, pumps once and returns at once, so a
// computation runs at full speed (tests, benchmarks, the scenario runner).
void SetPausesSkipped(bool skipped);
bool PausesSkipped();

// Skips the pauses and installs a hook for the lifetime of the object; restores what was
// there before on destruction.
class ScopedPauseFreeWaits {
 public:
  explicit ScopedPauseFreeWaits(WaitHook hook = {});
  ~ScopedPauseFreeWaits();
  ScopedPauseFreeWaits(const ScopedPauseFreeWaits&) = delete;
  ScopedPauseFreeWaits& operator=(const ScopedPauseFreeWaits&) = delete;

 private:
  WaitHook previousHook_;
  bool previousSkipped_;
};

}  // namespace umbrane
