// A clock that moves only when told to, for tests and the screenshot tool: timed sequences
// (the demonstrations, the sky plot's countdown, the computations' pauses) play in
// milliseconds of real time and always in the same order.
//
// While it exists it is the process's tick scheduler, the core's monotonic clock, message
// pump and idle wait:
//   - Advance moves its time on; the ticks that come due fire one after another in the
//     order of their due times, ties in the order the timers were armed; each handler runs
//     to its end before the next tick fires.
//   - A WaitSeconds inside a handler (a computation's pause) moves the time on by itself,
//     and the ticks that come due meanwhile fire inside that wait, as they would in real
//     time. A timer whose handler is still running further down drops its own tick.
//   - The pump hands Qt its posted events, and ends the process at once when EndProcess
//     was called, as the real pump does.
// Only one may exist at a time. Its destruction puts the defaults back (Qt's ticks, the
// core's own clock, no pump); timers still armed on it stay stopped until armed again.
// Never installed by the program itself.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/tick_scheduler.h"

namespace umbrane {

class ManualClock final : public TickScheduler {
 public:
  ManualClock();
  ~ManualClock() override;
  ManualClock(const ManualClock&) = delete;
  ManualClock& operator=(const ManualClock&) = delete;

  // Milliseconds since the clock was made.
  std::int64_t NowMilliseconds() const { return now_; }
  // Moves the time on by `milliseconds` (0 or more), firing every tick due until then.
  void Advance(std::int64_t milliseconds);
  // Moves on from due tick to due tick until `done` holds (checked after every tick and
  // before the first) or `limitMilliseconds` have passed. True when `done` held.
  bool AdvanceUntil(const std::function<bool()>& done, std::int64_t limitMilliseconds);

  // Whether the timer has a tick armed on this clock, and when it is due.
  bool IsArmed(const Timer& timer) const;
  std::int64_t DueTime(const Timer& timer) const;

  void Arm(Timer& timer, int intervalMilliseconds) override;
  void Disarm(Timer& timer) override;

 private:
  struct ArmedTick {
    Timer* timer;
    std::int64_t due;
    std::int64_t order;  // arming order, for ties
    int interval;
  };

  // The armed tick that comes first, if it is due by `time`.
  ArmedTick* NextDue(std::int64_t time);
  // Fires the first tick due by `time`; without one, moves the time on to `time`. False
  // when none was due.
  bool FireOne(std::int64_t time);

  std::vector<ArmedTick> armed_;
  std::int64_t now_ = 0;
  std::int64_t nextOrder_ = 0;
};

}  // namespace umbrane
