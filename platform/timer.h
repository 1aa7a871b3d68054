// Timer control: Interval in milliseconds (0 = stopped) and Enabled; Elapsed is raised on
// the GUI thread while it is enabled and its interval is above 0. Setting Interval, or
// enabling it, restarts the countdown. Ticks come from the process-wide tick scheduler
// (tick_scheduler.h): Qt's, or a manual clock in tests. Ticks also arrive inside nested
// waits (WaitSeconds, a message box, a popup), so a handler whose work must not overlap
// another's guards itself. A timer's own tick that comes due while its handler is still
// running is dropped. No tick is raised once the process is ending.
#pragma once

#include <QObject>
#include <functional>

namespace umbrane {

class TickScheduler;

class Timer : public QObject {
  Q_OBJECT

 public:
  explicit Timer(QObject* parent = nullptr);
  ~Timer() override;

  int Interval() const { return interval_; }
  void SetInterval(int milliseconds);
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled with an interval above 0: ticks are coming.
  bool Running() const { return enabled_ && interval_ > 0; }

  std::function<void()> Elapsed;

 private:
  friend class TickScheduler;

  // Takes back whatever tick is armed for this timer.
  void Disarm();
  void Restart();
  void Tick();

  int interval_ = 0;
  bool enabled_ = true;
  bool inHandler_ = false;
  TickScheduler* armedOn_ = nullptr;
};

}  // namespace umbrane
