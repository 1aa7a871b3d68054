#include <QElapsedTimer>
#include <QTest>
#include <gtest/gtest.h>

#include "core/message_wait.h"
#include "platform/message_pump.h"
#include "platform/process_end.h"
#include "platform/timer.h"

namespace umbrane {
namespace {

class QtPump : public ::testing::Test {
 protected:
  void SetUp() override { InstallQtMessagePump(); }
  void TearDown() override {
    SetMessagePump({});
    SetMonotonicClock({});
  }
};

TEST_F(QtPump, TimersTickInsideWaitSecondsOnlyWhileEnabledWithAnInterval) {
  Timer timer;
  int ticks = 0;
  timer.Elapsed = [&] { ++ticks; };
  WaitSeconds(0.05);
  EXPECT_EQ(ticks, 0);  // interval 0: stopped
  timer.SetInterval(10);
  WaitSeconds(0.1);
  EXPECT_GE(ticks, 3);
  timer.SetEnabled(false);
  const int stopped = ticks;
  WaitSeconds(0.05);
  EXPECT_EQ(ticks, stopped);
}

TEST_F(QtPump, SettingTheIntervalRestartsTheCountdown) {
  Timer timer;
  int ticks = 0;
  timer.Elapsed = [&] { ++ticks; };
  timer.SetInterval(80);
  for (int i = 0; i < 5; ++i) {
    WaitSeconds(0.03);
    timer.SetInterval(80);  // restarted before it could fire
  }
  EXPECT_EQ(ticks, 0);
  WaitSeconds(0.15);
  EXPECT_GE(ticks, 1);
}

TEST_F(QtPump, NestedWaitsLetAReentrantHandlerGuardItself) {
  Timer timer;
  int entered = 0;
  int maxDepth = 0;
  int depth = 0;
  bool busy = false;
  timer.Elapsed = [&] {
    ++entered;
    if (busy) return;  // the handler's own guard
    busy = true;
    maxDepth = std::max(maxDepth, ++depth);
    WaitSeconds(0.03);  // ticks arrive in here too
    --depth;
    busy = false;
  };
  timer.SetInterval(5);
  WaitSeconds(0.12);
  timer.SetEnabled(false);
  EXPECT_GT(entered, 2);
  EXPECT_EQ(maxDepth, 1);
}

TEST_F(QtPump, AWaitPumpsAtLeastOnceAndProcessesPostedEvents) {
  bool ran = false;
  QMetaObject::invokeMethod(qApp, [&] { ran = true; }, Qt::QueuedConnection);
  WaitSeconds(0);
  EXPECT_TRUE(ran);
  QElapsedTimer clock;
  clock.start();
  WaitSeconds(0.05);
  EXPECT_GE(clock.elapsed(), 50);
}

TEST(Timer, NoTickOnceTheProcessIsEnding) {
  Timer timer;
  int ticks = 0;
  timer.Elapsed = [&] { ++ticks; };
  timer.SetInterval(5);
  EndProcess(0);
  QTest::qWait(40);
  ClearProcessEndingForTests();
  EXPECT_EQ(ticks, 0);
}

}  // namespace
}  // namespace umbrane
