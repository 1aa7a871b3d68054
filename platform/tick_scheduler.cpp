#include "platform/tick_scheduler.h"

#include <QTimer>

#include "platform/timer.h"

namespace umbrane {
namespace {

// Real time: one QTimer per Timer, created on its first arming as the Timer's child, so it
// goes with it. Qt itself never re-enters a QTimer's slot while it runs.
class QtTickScheduler final : public TickScheduler {
 public:
  void Arm(Timer& timer, int intervalMilliseconds) override {
    QTimer* clock = ClockOf(timer);
    if (clock == nullptr) {
      clock = new QTimer(&timer);
      clock->setObjectName(QString::fromLatin1(kClockName));
      clock->setTimerType(Qt::PreciseTimer);
      QObject::connect(clock, &QTimer::timeout, &timer, [&timer] { Deliver(timer); });
    }
    clock->start(intervalMilliseconds);
  }
  void Disarm(Timer& timer) override {
    if (QTimer* clock = ClockOf(timer)) clock->stop();
  }

 private:
  static constexpr char kClockName[] = "umbrane-tick-clock";

  static QTimer* ClockOf(Timer& timer) {
    return timer.findChild<QTimer*>(QString::fromLatin1(kClockName), Qt::FindDirectChildrenOnly);
  }
};

QtTickScheduler& QtScheduler() {
  static QtTickScheduler scheduler;
  return scheduler;
}

TickScheduler* gInstalled = nullptr;

}  // namespace

void TickScheduler::Deliver(Timer& timer) { timer.Tick(); }

void TickScheduler::Release(Timer& timer) {
  if (timer.armedOn_ == this) timer.armedOn_ = nullptr;
}

TickScheduler& CurrentTickScheduler() { return gInstalled != nullptr ? *gInstalled : QtScheduler(); }

void InstallTickScheduler(TickScheduler* scheduler) { gInstalled = scheduler; }

}  // namespace umbrane
