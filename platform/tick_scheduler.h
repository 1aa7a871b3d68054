// Where the Timer controls take their ticks from: one scheduler for the whole process. By
// default it is Qt's (each timer runs on a QTimer of its own, in real time). A manual clock
// (manual_clock.h) can take its place, so that tests and the screenshot tool play timed
// sequences without waiting for them.
#pragma once

namespace umbrane {

class Timer;

class TickScheduler {
 public:
  virtual ~TickScheduler() = default;

  // From now on, `timer` is due every `intervalMilliseconds` (above 0); whatever it had
  // armed before is replaced.
  virtual void Arm(Timer& timer, int intervalMilliseconds) = 0;
  // No more ticks for `timer` until it is armed again.
  virtual void Disarm(Timer& timer) = 0;

 protected:
  // Runs the timer's tick (its handler, unless the process is ending or the handler is
  // still running further down the stack).
  static void Deliver(Timer& timer);
  // The timer is no longer armed on this scheduler (one that goes away lets go of its
  // timers: they stay stopped until armed again).
  void Release(Timer& timer);
};

// The scheduler that timers arm on from now on.
TickScheduler& CurrentTickScheduler();
// nullptr puts Qt's back. A timer armed on the previous scheduler stays there until it is
// restarted or stopped.
void InstallTickScheduler(TickScheduler* scheduler);

}  // namespace umbrane
