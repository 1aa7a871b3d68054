// Timer control: Interval in milliseconds (0 = stopped) and Enabled; Elapsed is raised on
// the GUI thread while it is enabled and its interval is above 0. Setting Interval, or
// enabling it, restarts the countdown. Ticks also arrive inside nested waits (WaitSeconds,
// a message box, a popup), so a handler whose work must not overlap another's guards
// itself. (A timer's own next tick waits until its running handler returns.) No tick is
// raised once the process is ending.
#pragma once

#include <QObject>
#include <QTimer>
#include <functional>

namespace umbrane {

class Timer : public QObject {
  Q_OBJECT

 public:
  explicit Timer(QObject* parent = nullptr);

  int Interval() const { return interval_; }
  void SetInterval(int milliseconds);
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);

  std::function<void()> Elapsed;

 private:
  void Restart();

  QTimer timer_;
  int interval_ = 0;
  bool enabled_ = true;
};

}  // namespace umbrane
