#include "platform/message_pump.h"

#include <QCoreApplication>
#include <QThread>
#include <chrono>
#include <cstdio>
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
  EndNowIfProcessEnding();
}

void EndNowIfProcessEnding() {
  if (!IsProcessEnding()) return;
  // Leave without unwinding the computation below us or running static destructors while
  // the application object is still alive; files were committed before ending.
  std::fflush(nullptr);
  std::_Exit(ProcessExitCode());
}

void InstallQtMessagePump() {
  SetMessagePump(&PumpQtMessagesOnce);
  SetMonotonicClock([] {
    return std::chrono::duration<double>(Clock::now().time_since_epoch()).count();
  });
}

}  // namespace umbrane
