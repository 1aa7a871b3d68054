#include "platform/message_pump.h"

#include <QCoreApplication>
#include <QThread>
#include <chrono>
#include <cstdlib>

#include "core/message_wait.h"
#include "platform/process_end.h"

namespace umbrane {
namespace {

using Clock = std::chrono::steady_clock;

Clock::time_point gLastPump{};

}  // namespace

void PumpQtMessagesOnce() {
  const Clock::time_point now = Clock::now();
  // Called again within a millisecond: a wait is looping, so give the processor away.
  if (now - gLastPump < std::chrono::milliseconds(1)) QThread::msleep(1);
  QCoreApplication::processEvents(QEventLoop::AllEvents);
  gLastPump = Clock::now();
  if (IsProcessEnding()) std::exit(ProcessExitCode());
}

void InstallQtMessagePump() {
  SetMessagePump(&PumpQtMessagesOnce);
  SetMonotonicClock([] {
    return std::chrono::duration<double>(Clock::now().time_since_epoch()).count();
  });
}

}  // namespace umbrane
