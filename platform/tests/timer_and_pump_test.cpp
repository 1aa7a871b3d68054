#include <QElapsedTimer>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>

#include "core/message_wait.h"
#include "core/testing/hang_guard.h"
#include "platform/message_pump.h"
#include "platform/process_end.h"
#include "platform/timer.h"

namespace umbrane {
namespace {

// Waits (pumping) until the condition holds or the wait is taken for a hang, so a loaded
// machine slows these tests down instead of failing them.
template <class Condition>
bool WaitUntil(Condition condition) {
  QElapsedTimer clock;
  clock.start();
  while (!condition() && clock.elapsed() < testing::kHangGuardMilliseconds) WaitSeconds(0.01);
  return condition();
}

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
  EXPECT_TRUE(WaitUntil([&] { return ticks >= 3; }));
  timer.SetEnabled(false);
  const int stopped = ticks;
  WaitSeconds(0.05);
  EXPECT_EQ(ticks, stopped);
}

// The countdown restarted every 20 ms for two intervals never ends: without the restarts
// the timer would have ticked. A loaded machine may hold the test up for longer than an
// interval between two restarts, which rightly lets a tick through; such a try shows
// nothing, and another is made.
TEST_F(QtPump, SettingTheIntervalRestartsTheCountdown) {
  constexpr int kInterval = 400;
  Timer timer;
  int ticks = 0;
  timer.Elapsed = [&] { ++ticks; };
  bool shown = false;
  for (int attempt = 0; attempt < 20 && !shown; ++attempt) {
    ticks = 0;
    // Clocks started before each restart: the gaps they measure are never short.
    QElapsedTimer sinceFirst;
    QElapsedTimer sinceRestart;
    sinceFirst.start();
    sinceRestart.start();
    timer.SetInterval(kInterval);
    qint64 longestGap = 0;
    while (sinceFirst.elapsed() < 2 * kInterval) {
      WaitSeconds(0.02);  // the only place a tick can come
      longestGap = std::max(longestGap, sinceRestart.restart());
      timer.SetInterval(kInterval);
    }
    shown = longestGap < kInterval;
    if (shown) {
      EXPECT_EQ(ticks, 0) << "restarts at most " << longestGap << " ms apart";
    }
  }
  ASSERT_TRUE(shown) << "every try was held up for longer than the interval";
  EXPECT_TRUE(WaitUntil([&] { return ticks >= 1; }));
}

TEST_F(QtPump, OtherTimersTickInsideAHandlersWaitButATimerDoesNotReenterItself) {
  Timer slow;
  Timer fast;
  int fastTicksInsideSlow = 0;
  int depth = 0;
  int maxDepth = 0;
  bool insideSlow = false;
  slow.Elapsed = [&] {
    maxDepth = std::max(maxDepth, ++depth);
    insideSlow = true;
    WaitSeconds(0.05);  // the fast timer keeps ticking in here
    insideSlow = false;
    --depth;
  };
  fast.Elapsed = [&] {
    if (insideSlow) ++fastTicksInsideSlow;
  };
  slow.SetInterval(5);
  fast.SetInterval(5);
  EXPECT_TRUE(WaitUntil([&] { return fastTicksInsideSlow >= 2; }));
  slow.SetEnabled(false);
  fast.SetEnabled(false);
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

namespace umbrane {
namespace {

TEST(QtPumpDeathTest, AComputationStillRunningAfterEndProcessEndsAtItsNextYield) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        InstallQtMessagePump();
        EndProcess(3);
        WaitSeconds(0);  // the computation's next yield
        std::abort();    // never reached
      },
      ::testing::ExitedWithCode(3), "");
}

}  // namespace
}  // namespace umbrane
