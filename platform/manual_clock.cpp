#include "platform/manual_clock.h"

#include <QCoreApplication>
#include <algorithm>
#include <cmath>

#include "core/message_wait.h"
#include "platform/message_pump.h"

namespace umbrane {
namespace {

ManualClock* gClock = nullptr;

}  // namespace

ManualClock::ManualClock() {
  Q_ASSERT(gClock == nullptr);
  gClock = this;
  InstallTickScheduler(this);
  SetMonotonicClock([this] { return static_cast<double>(now_) / 1000.0; });
  SetMessagePump([] {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    EndNowIfProcessEnding();
  });
  // A wait moves the time on by what it still has to wait, at least a millisecond, so
  // that it ends: a wait of 0.05 s passes 51 ms.
  SetIdleWait([this](double remainingSeconds) {
    const auto milliseconds = static_cast<std::int64_t>(std::llround(remainingSeconds * 1000.0));
    Advance(std::max<std::int64_t>(1, milliseconds));
  });
}

ManualClock::~ManualClock() {
  SetIdleWait({});
  SetMessagePump({});
  SetMonotonicClock({});
  InstallTickScheduler(nullptr);
  for (const ArmedTick& tick : armed_) Release(*tick.timer);
  gClock = nullptr;
}

void ManualClock::Arm(Timer& timer, int intervalMilliseconds) {
  Disarm(timer);
  armed_.push_back({&timer, now_ + intervalMilliseconds, nextOrder_++, intervalMilliseconds});
}

void ManualClock::Disarm(Timer& timer) {
  std::erase_if(armed_, [&timer](const ArmedTick& tick) { return tick.timer == &timer; });
}

bool ManualClock::IsArmed(const Timer& timer) const {
  return std::any_of(armed_.begin(), armed_.end(), [&timer](const ArmedTick& tick) { return tick.timer == &timer; });
}

std::int64_t ManualClock::DueTime(const Timer& timer) const {
  for (const ArmedTick& tick : armed_) {
    if (tick.timer == &timer) return tick.due;
  }
  return -1;
}

ManualClock::ArmedTick* ManualClock::NextDue(std::int64_t time) {
  ArmedTick* first = nullptr;
  for (ArmedTick& tick : armed_) {
    if (tick.due > time) continue;
    if (first == nullptr || tick.due < first->due || (tick.due == first->due && tick.order < first->order)) {
      first = &tick;
    }
  }
  return first;
}

bool ManualClock::FireOne(std::int64_t time) {
  ArmedTick* tick = NextDue(time);
  if (tick == nullptr) {
    now_ = std::max(now_, time);
    return false;
  }
  // A wait inside an earlier handler may have moved the time past this tick's due time:
  // the clock never goes back.
  now_ = std::max(now_, tick->due);
  Timer& timer = *tick->timer;
  // The next tick counts from this one's due time, as a periodic timer's does, or from now
  // when that has passed; a handler that restarts or stops its timer replaces it.
  tick->due += tick->interval;
  if (tick->due <= now_) tick->due = now_ + tick->interval;
  tick->order = nextOrder_++;
  Deliver(timer);
  return true;
}

void ManualClock::Advance(std::int64_t milliseconds) {
  const std::int64_t until = now_ + std::max<std::int64_t>(0, milliseconds);
  while (FireOne(until)) {
  }
}

bool ManualClock::AdvanceUntil(const std::function<bool()>& done, std::int64_t limitMilliseconds) {
  const std::int64_t limit = now_ + std::max<std::int64_t>(0, limitMilliseconds);
  for (;;) {
    if (done()) return true;
    if (now_ >= limit) return false;
    // On to the next due tick (or the limit), one tick at a time.
    std::int64_t next = limit;
    for (const ArmedTick& tick : armed_) next = std::min(next, std::max(tick.due, now_));
    FireOne(next);
  }
}

}  // namespace umbrane
