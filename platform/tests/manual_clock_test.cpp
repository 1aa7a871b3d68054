// The manual clock: ticks only when advanced, in due order (ties in arming order), waits
// inside handlers moving the time on and letting other timers tick, and the process end.
#include "platform/manual_clock.h"

#include <QTest>
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

#include "core/message_wait.h"
#include "core/testing/hang_guard.h"
#include "platform/process_end.h"
#include "platform/timer.h"

namespace umbrane {
namespace {

// Timers that write their name into one log when they tick.
struct NamedTimers {
  std::string log;
  std::unique_ptr<Timer> Make(char name, int interval) {
    auto timer = std::make_unique<Timer>();
    timer->Elapsed = [this, name] { log += name; };
    timer->SetInterval(interval);
    return timer;
  }
};

TEST(ManualClock, TicksFireOnlyWhenAdvancedInDueOrderAndTiesInArmingOrder) {
  ManualClock clock;
  NamedTimers timers;
  const auto a = timers.Make('A', 300);
  const auto b = timers.Make('B', 200);
  const auto c = timers.Make('C', 200);
  QTest::qWait(5);  // real time passing moves nothing
  clock.Advance(199);
  EXPECT_EQ(timers.log, "");
  clock.Advance(1);
  EXPECT_EQ(timers.log, "BC");
  // 300 A; 400 B C; 600 A B C, A first: it was re-armed (at 300) before B and C (at 400).
  clock.Advance(400);
  EXPECT_EQ(timers.log, "BCABCABC");
  EXPECT_EQ(clock.NowMilliseconds(), 600);
}

TEST(ManualClock, SettingTheIntervalOrEnablingRestartsFromNowAndStoppingDisarms) {
  ManualClock clock;
  NamedTimers timers;
  const auto a = timers.Make('A', 500);
  clock.Advance(300);
  a->SetInterval(500);
  EXPECT_EQ(clock.DueTime(*a), 800);
  a->SetEnabled(false);
  EXPECT_FALSE(clock.IsArmed(*a));
  clock.Advance(1000);
  EXPECT_EQ(timers.log, "");
  a->SetEnabled(true);
  EXPECT_EQ(clock.DueTime(*a), 1800);
  a->SetInterval(0);
  EXPECT_FALSE(clock.IsArmed(*a));
}

// A computation's pause inside a handler: the time moves on inside it, other timers tick
// there, the running timer's own ticks are dropped, and the outer advance does not take
// the clock back.
TEST(ManualClock, AWaitInsideAHandlerMovesTheTimeOnAndLetsOtherTimersTick) {
  ManualClock clock;
  std::string log;
  Timer slow;
  Timer fast;
  int depth = 0;
  int maxDepth = 0;
  // Seconds, not milliseconds: a wait that slept for real would take far longer than any
  // honest run on a loaded machine.
  slow.Elapsed = [&] {
    maxDepth = std::max(maxDepth, ++depth);
    log += "(";
    WaitSeconds(35.0);
    log += ")";
    slow.SetInterval(0);
    --depth;
  };
  fast.Elapsed = [&] { log += std::to_string(clock.NowMilliseconds() / 10'000); };
  slow.SetInterval(10'000);
  fast.SetInterval(10'000);
  const auto start = std::chrono::steady_clock::now();
  clock.Advance(10'000);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(35)) << "nothing sleeps";
  // The wait of 35 s ends once more than that has passed: at 45000 or 45001 ms, as the
  // seconds' rounding falls.
  EXPECT_EQ(log, "(1234)");
  EXPECT_EQ(maxDepth, 1);
  EXPECT_GE(clock.NowMilliseconds(), 45'000);
  EXPECT_LE(clock.NowMilliseconds(), 45'001);
  clock.Advance(5'000);
  EXPECT_EQ(log, "(1234)5");
}

TEST(ManualClock, AdvanceUntilStopsAtTheTickThatMakesTheConditionTrue) {
  ManualClock clock;
  int ticks = 0;
  Timer timer;
  timer.Elapsed = [&] { ++ticks; };
  timer.SetInterval(990);
  EXPECT_TRUE(clock.AdvanceUntil([&] { return ticks == 3; }, 10'000));
  EXPECT_EQ(clock.NowMilliseconds(), 2970);
  EXPECT_FALSE(clock.AdvanceUntil([&] { return ticks == 100; }, 5'000));
  EXPECT_EQ(clock.NowMilliseconds(), 7970);
  EXPECT_EQ(ticks, 8);
  EXPECT_TRUE(clock.AdvanceUntil([] { return true; }, 0)) << "checked before any tick";
}

TEST(ManualClock, AHandlerMayDeleteItsOwnTimer) {
  ManualClock clock;
  auto timer = std::make_unique<Timer>();
  int ticks = 0;
  timer->Elapsed = [&] {
    ++ticks;
    timer.reset();
  };
  timer->SetInterval(10);
  clock.Advance(100);
  EXPECT_EQ(ticks, 1);
  EXPECT_EQ(timer, nullptr);
}

TEST(ManualClock, NoTickOnceTheProcessIsEnding) {
  ManualClock clock;
  NamedTimers timers;
  const auto a = timers.Make('A', 10);
  EndProcess(0);
  clock.Advance(100);
  EXPECT_FALSE(clock.IsArmed(*a));
  ClearProcessEndingForTests();
  EXPECT_EQ(timers.log, "");
}

TEST(ManualClock, ItsEndPutsRealTimeBack) {
  NamedTimers timers;
  std::unique_ptr<Timer> left;
  {
    ManualClock clock;
    left = timers.Make('L', 10);
  }
  QTest::qWait(50);
  EXPECT_EQ(timers.log, "") << "a timer armed on the clock stays stopped";
  left->SetInterval(10);  // armed again: on Qt's clock now
  const auto started = std::chrono::steady_clock::now();
  while (timers.log.empty() && std::chrono::steady_clock::now() - started < testing::kHangGuard) {
    QTest::qWait(5);
  }
  EXPECT_EQ(timers.log.substr(0, 1), "L");
  const auto before = std::chrono::steady_clock::now();
  WaitSeconds(0.02);
  EXPECT_GE(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(20));
}

TEST(ManualClockDeathTest, AComputationStillWaitingAfterEndProcessEndsAtItsNextYield) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        ManualClock clock;
        EndProcess(4);
        WaitSeconds(0.05);
        std::abort();  // never reached
      },
      ::testing::ExitedWithCode(4), "");
}

}  // namespace
}  // namespace umbrane
