#include "core/message_wait.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <limits>
#include <vector>

namespace umbrane {
namespace {

// A clock that moves on by a fixed step each time it is read, and restores the defaults.
class ScriptedClock : public ::testing::Test {
 protected:
  void SetUp() override {
    SetMonotonicClock([this] {
      const double t = now_;
      now_ += step_;
      return t;
    });
    SetMessagePump([this] { ++pumps_; });
  }
  void TearDown() override {
    SetMonotonicClock({});
    SetMessagePump([] {});
  }

  double now_ = 1000.0;
  double step_ = 0.01;
  int pumps_ = 0;
};

TEST_F(ScriptedClock, PumpsUntilMoreThanTheRequestedTimeHasPassed) {
  step_ = 0.25;
  WaitSeconds(0.5);
  // Readings at 1000.25 (elapsed .25), 1000.5 (.5, not more), 1000.75: three pumps.
  EXPECT_EQ(pumps_, 3);
}

TEST_F(ScriptedClock, ZeroOrNegativeSecondsStillPumpOnce) {
  WaitSeconds(0.0);
  EXPECT_EQ(pumps_, 1);
  WaitSeconds(-4.0);
  EXPECT_EQ(pumps_, 2);
}

TEST_F(ScriptedClock, NotANumberDoesNotWaitForever) {
  WaitSeconds(std::numeric_limits<double>::quiet_NaN());
  EXPECT_EQ(pumps_, 1);
}

TEST_F(ScriptedClock, SkippedPausesCallTheHookAndPumpOnce) {
  std::vector<double> requests;
  {
    ScopedPauseFreeWaits noPauses([&](double s) { requests.push_back(s); });
    const double before = now_;
    WaitSeconds(0.5);
    WaitSeconds(0.05);
    EXPECT_EQ(now_, before) << "a skipped pause reads no clock";
    EXPECT_EQ(pumps_, 2);
  }
  EXPECT_EQ(requests, (std::vector<double>{0.5, 0.05}));
  EXPECT_FALSE(PausesSkipped());
  WaitSeconds(0.0);  // the hook is gone again
  EXPECT_EQ(requests.size(), 2u);
}

TEST_F(ScriptedClock, AHandlerMayReplaceThePumpWhileItRuns) {
  int secondPumpCalls = 0;
  step_ = 0.3;
  SetMessagePump([&] {
    ++pumps_;
    SetMessagePump([&] { ++secondPumpCalls; });
  });
  WaitSeconds(0.5);
  EXPECT_EQ(pumps_, 1);
  EXPECT_EQ(secondPumpCalls, 1);
}

// A clock that stands still between idles, as a manual clock does: the idle hook alone moves
// it on, by what is left of the wait (at least a millisecond), and nothing sleeps.
TEST(MessageWait, AnIdleHookMovesAStillClockOnByWhatIsLeftOfTheWait) {
  double now = 50.0;
  int pumps = 0;
  std::vector<double> idles;
  SetMonotonicClock([&] { return now; });
  SetMessagePump([&] { ++pumps; });
  SetIdleWait([&](double remaining) {
    idles.push_back(remaining);
    now += std::max(remaining, 0.001);
  });
  const auto start = std::chrono::steady_clock::now();
  WaitSeconds(30.0);
  const auto realTime = std::chrono::steady_clock::now() - start;
  SetIdleWait({});
  SetMessagePump([] {});
  SetMonotonicClock({});
  ASSERT_EQ(idles.size(), 2u);
  EXPECT_DOUBLE_EQ(idles[0], 30.0);
  EXPECT_DOUBLE_EQ(idles[1], 0.0) << "exactly the requested time passed: not yet more";
  EXPECT_EQ(pumps, 3);
  // Slept for real, the wait would have taken its whole 30 s.
  EXPECT_LT(realTime, std::chrono::seconds(30));
}

TEST(MessageWait, RealClockWaitsAtLeastTheRequestedTime) {
  SetMonotonicClock({});
  const auto start = std::chrono::steady_clock::now();
  WaitSeconds(0.02);
  EXPECT_GT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(20));
}

}  // namespace
}  // namespace umbrane
