/*
 * Keeps a timer armed on a tick scheduler while it is due to run, and calls its handler for
 * delivered ticks.
 */
#include "platform/timer.h"

#include <QPointer>

#include "platform/process_end.h"
#include "platform/tick_scheduler.h"

namespace umbrane {

Timer::Timer(QObject* parent) : QObject(parent) {}

Timer::~Timer() { Disarm(); }

void Timer::SetInterval(int milliseconds) {
  interval_ = milliseconds < 0 ? 0 : milliseconds;
  Restart();
}

void Timer::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  Restart();
}

void Timer::Disarm() {
  if (armedOn_ != nullptr) armedOn_->Disarm(*this);
  armedOn_ = nullptr;
}

void Timer::Restart() {
  // Without this, a timer armed before another scheduler was installed would keep ticking on the
  // old one too.
  Disarm();
  if (!Running()) return;
  armedOn_ = &CurrentTickScheduler();
  armedOn_->Arm(*this, interval_);
}

void Timer::Tick() {
  if (IsProcessEnding()) {
    Disarm();
    return;
  }
  if (inHandler_ || !Elapsed) return;
  // The handler may replace Elapsed or delete this timer (a window closing itself).
  const std::function<void()> handler = Elapsed;
  const QPointer<Timer> alive(this);
  inHandler_ = true;
  handler();
  // If the handler deleted the timer, this write would touch freed memory.
  if (alive) inHandler_ = false;
}

}  // namespace umbrane
