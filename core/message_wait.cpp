/*
 * Runs timed waits through one process-wide set of replaceable callbacks: WaitSeconds calls the
 * hook, then alternates pumping and idling until the clock has moved far enough, or pumps just
 * once when pauses are skipped. The state has no lock, so setters and waits must share one thread.
 */
#include "core/message_wait.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>
#include <utility>

namespace umbrane {
namespace {

double SteadySeconds() {
  using Seconds = std::chrono::duration<double>;
  return std::chrono::duration_cast<Seconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

struct WaitState {
  MessagePump pump = [] {};
  MonotonicClock clock = SteadySeconds;
  WaitHook hook;
  IdleWait idle;
  bool pausesSkipped = false;
};

WaitState& State() {
  // Built on first use, so a setter also works during another file's static initialisation.
  static WaitState state;
  return state;
}

// A handler running inside the pump may replace the pump or the clock; call copies so the
// function being run is never destroyed under itself.
void PumpOnce() {
  const MessagePump pump = State().pump;
  if (pump) pump();
}

double Now() {
  const MonotonicClock clock = State().clock;
  return clock ? clock() : SteadySeconds();
}

// Rest between two pumps so that a wait does not spin a processor core.
constexpr double kIdleSliceSeconds = 0.001;

void Idle(double remainingSeconds) {
  if (const IdleWait idle = State().idle) {
    idle(remainingSeconds);
    return;
  }
  const double rest = std::min(kIdleSliceSeconds, remainingSeconds);
  std::this_thread::sleep_for(std::chrono::duration<double>(rest));
}

}  // namespace

void SetMessagePump(MessagePump pump) { State().pump = std::move(pump); }
void SetMonotonicClock(MonotonicClock clock) { State().clock = std::move(clock); }
void SetIdleWait(IdleWait idle) { State().idle = std::move(idle); }
void SetWaitHook(WaitHook hook) { State().hook = std::move(hook); }
void SetPausesSkipped(bool skipped) { State().pausesSkipped = skipped; }
bool PausesSkipped() { return State().pausesSkipped; }

void WaitSeconds(double seconds) {
  // NaN or infinity would make the exit test below false forever.
  if (!std::isfinite(seconds) || seconds < 0.0) seconds = 0.0;
  if (const WaitHook hook = State().hook) hook(seconds);
  if (State().pausesSkipped) {
    PumpOnce();
    return;
  }
  const double start = Now();
  for (;;) {
    PumpOnce();
    const double elapsed = Now() - start;
    // Strictly greater: at exactly the requested time Idle receives 0 and the loop goes on, so a
    // manual clock's idle function must advance even for 0.
    if (elapsed > seconds) return;
    Idle(std::max(0.0, seconds - elapsed));
  }
}

// The initialisers save the old settings before the body replaces them; nested objects must
// therefore end in reverse order.
ScopedPauseFreeWaits::ScopedPauseFreeWaits(WaitHook hook)
    : previousHook_(State().hook), previousSkipped_(State().pausesSkipped) {
  State().hook = std::move(hook);
  State().pausesSkipped = true;
}

ScopedPauseFreeWaits::~ScopedPauseFreeWaits() {
  State().hook = std::move(previousHook_);
  State().pausesSkipped = previousSkipped_;
}

}  // namespace umbrane
