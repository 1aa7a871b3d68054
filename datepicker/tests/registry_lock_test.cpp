// Many programs changing the registry at the same moment, through its lock.
#include "datepicker/registry/control_registry.h"

#include <QByteArray>
#include <QList>
#include <QTemporaryDir>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "core/testing/child_process.h"
#include "core/testing/hang_guard.h"
#include "datepicker/registry/lock_descriptors.h"
#include "datepicker/registry/registry_lock_testing.h"
#include "datepicker/tests/registry_lock_holders.h"
#include "safefile/testing/scratch_files.h"

namespace dayplate {
namespace {

QByteArray WriterKey(int writer, int change) {
  return "Writer" + QByteArray::number(writer) + ".Change" + QByteArray::number(change) + "\\CLSID";
}

// What became of one change of a writer, as the writer tells it: made, refused saying that
// another program holds the lock, or refused for another reason; whether it took longer than
// any change may, and at least its patience; and whether the writer's waits given up on
// still numbered kMaxGivenUpLockWaits as it began, so that it may have been refused at once.
// Each of the others waits for the lock: refused, it took its patience. (A writer's waits
// given up on grow only by a change of its own giving up, at its end: fewer than the bound as
// a change begins, they are fewer still when it asks to wait.)
enum ChangeOutcome : char { kMade = 'm', kRefusedAsHeld = 'r', kRefusedOtherwise = 'x' };
struct ChangeReport {
  char outcome;
  char tookTooLong;      // 'y' or 'n'
  char tookItsPatience;  // 'y' or 'n'
  char atTheBound;       // 'y' or 'n'
};

// A change waits for the lock its patience at most; the rest of this is a margin for the
// read, the write and a machine as busy as it may be.
constexpr auto kLongestChange = 2 * kLockPatience;

// A writer whose every change were refused after its patience would run for kChanges
// patiences, longer than the hang guard after which its alarm ends it. The test takes it that
// no writer loses this many of its rounds (on the machines it ran on, a handful of changes at
// most were refused in all); one that does fails the test as a writer that did not report.
constexpr auto kRefusalsWithinTheHangGuard = umbrane::testing::kHangGuard / kLockPatience;

// Sixteen programs registering without pause, each its own records. The kernel keeps no
// order among the changes waiting for the lock, and a writer that just let go often takes it
// again first: on a machine busy enough (one core shared with other busy programs) a change
// may lose every round until its patience is over. What holds on any machine: no change
// waits longer than its patience (but for a margin), every change refused says that another
// program holds the lock and writes nothing, waiting its patience first unless the bound of
// waits given up on stood, and no record a change made is lost. The writers start together and
// each reports every change through a pipe of its own; one that waits for ever is ended by
// its alarm and fails the test.
TEST(RegistryLockTest, WritersWithoutPauseLoseNothingAndWaitNoLongerThanTheirPatience) {
  constexpr int kWriters = 16;
  constexpr int kChanges = 90;
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const QString path = folder.filePath("registry.txt");
  const QString heldElsewhere = path + " is locked by another program";
  int start[2];
  ASSERT_EQ(pipe(start), 0);
  std::fflush(nullptr);
  std::vector<pid_t> writers;
  std::vector<int> reports;
  for (int writer = 0; writer < kWriters; ++writer) {
    int report[2];
    if (pipe(report) != 0) break;
    const pid_t child = fork();
    if (child == 0) {
      close(start[1]);
      close(report[0]);
      umbrane::testing::EndAfterTheHangGuard();
      char ignored;
      while (read(start[0], &ignored, 1) < 0 && errno == EINTR) {
      }
      const ControlRegistryFile registry(path);
      std::vector<ChangeReport> changes;
      for (int change = 0; change < kChanges; ++change) {
        QString failure;
        const bool atTheBound = WaitsGivenUp() >= kMaxGivenUpLockWaits;
        const auto begun = std::chrono::steady_clock::now();
        const bool made = registry.SetRecords({{WriterKey(writer, change), "x"}}, &failure);
        const auto took = std::chrono::steady_clock::now() - begun;
        if (!made && failure != heldElsewhere) {
          std::fprintf(stderr, "writer %d, change %d: %s\n", writer, change, failure.toUtf8().constData());
        }
        changes.push_back({made ? kMade : failure == heldElsewhere ? kRefusedAsHeld : kRefusedOtherwise,
                           took > kLongestChange ? 'y' : 'n', took >= kLockPatience ? 'y' : 'n',
                           atTheBound ? 'y' : 'n'});
      }
      const auto bytes = static_cast<ssize_t>(changes.size() * sizeof(ChangeReport));
      _exit(write(report[1], changes.data(), static_cast<std::size_t>(bytes)) == bytes ? 0 : 1);
    }
    close(report[1]);
    if (child < 0) {
      close(report[0]);
      break;
    }
    writers.push_back(child);
    reports.push_back(report[0]);
  }
  close(start[0]);
  close(start[1]);  // all writers go at once
  ASSERT_EQ(writers.size(), std::size_t{kWriters}) << "not every writer could be started";

  const ControlRegistryFile registry(path);
  int made = 0, refused = 0, refusedOtherwise = 0, tookTooLong = 0, lost = 0, writtenThoughRefused = 0;
  int refusedAtTheBound = 0, refusedBeforeItsPatience = 0;
  for (int writer = 0; writer < kWriters; ++writer) {
    std::vector<ChangeReport> changes(kChanges);
    const auto bytes = static_cast<ssize_t>(changes.size() * sizeof(ChangeReport));
    const bool reported = read(reports[writer], changes.data(), static_cast<std::size_t>(bytes)) == bytes;
    close(reports[writer]);
    int status = 0;
    ASSERT_EQ(waitpid(writers[writer], &status, 0), writers[writer]);
    ASSERT_TRUE(WIFEXITED(status) && reported)
        << "writer " << writer << " did not report (ended by a signal: its alarm, when it waited past the hang guard, "
        << "as after more than " << kRefusalsWithinTheHangGuard << " refusals)";
    for (int change = 0; change < kChanges; ++change) {
      const ChangeReport& report = changes[static_cast<std::size_t>(change)];
      const bool there = registry.Value(WriterKey(writer, change)).has_value();
      if (report.tookTooLong == 'y') ++tookTooLong;
      if (report.outcome == kMade) {
        ++made;
        if (!there) ++lost;
      } else {
        ++(report.outcome == kRefusedAsHeld ? refused : refusedOtherwise);
        if (there) ++writtenThoughRefused;
        if (report.outcome == kRefusedAsHeld && report.atTheBound == 'y') ++refusedAtTheBound;
        if (report.outcome == kRefusedAsHeld && report.atTheBound == 'n' && report.tookItsPatience == 'n') {
          ++refusedBeforeItsPatience;
        }
      }
    }
  }
  EXPECT_EQ(lost, 0) << "records of changes made that another change lost";
  EXPECT_EQ(refusedOtherwise, 0) << "changes refused for another reason than a held lock (why is on standard error)";
  EXPECT_EQ(writtenThoughRefused, 0) << "changes that said they were refused, yet wrote their record";
  EXPECT_EQ(tookTooLong, 0) << "changes that took longer than their patience and its margin";
  EXPECT_EQ(refusedBeforeItsPatience, 0) << "changes refused before their patience was over, with fewer than "
                                         << kMaxGivenUpLockWaits << " waits given up on still waiting";
  EXPECT_EQ(made + refused + refusedOtherwise, kWriters * kChanges);
  std::printf("%d changes made, %d refused as the lock stayed held through their patience (%d of them at the "
              "bound of waits given up on)\n",
              made, refused, refusedAtTheBound);
  EXPECT_EQ(umbrane::testing::FolderEntries(folder.path()).join(' ').toStdString(), "registry.txt registry.txt.lock");
}

// A registry whose lock another process holds, until the test tells it to let go.
class LockHeldElsewhereTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder_.isValid());
    ASSERT_TRUE(holder_.Holding());
  }

  QTemporaryDir folder_;
  QString path_ = folder_.filePath("registry.txt");
  QString lockPath_ = LockPathOf(path_);
  std::string heldElsewhere_ = (path_ + " is locked by another program").toStdString();
  LockHeldByAnotherProcess holder_{path_};
};

// A change waits for a live program that holds the lock, and takes it once that program lets
// go: here a second after the change began, so the change took at least that second. Only
// that bound is measured; a busy machine may take longer, within the change's patience.
TEST_F(LockHeldElsewhereTest, AChangeWaitsForTheHolderAndTakesTheLockOnceLetGo) {
  constexpr auto kHeld = std::chrono::seconds(1);
  const auto begun = std::chrono::steady_clock::now();
  std::thread letGoLater([this, kHeld] {
    std::this_thread::sleep_for(kHeld);
    holder_.LetGo();
  });
  QString failure;
  const std::optional<RegistryLock> lock = TakeLockOfRegistryAt(path_, &failure);
  const auto waited = std::chrono::steady_clock::now() - begun;
  letGoLater.join();
  EXPECT_TRUE(lock.has_value()) << failure.toStdString();
  EXPECT_GE(waited, kHeld);
}

// A wait given up at its deadline goes on in a thread of its own, on a descriptor of the lock
// file, until the holder lets go. A child forked meanwhile without exec gets a copy of that
// descriptor, which would keep the lock file's open file, and with it the lock the thread
// then takes, for as long as the child lives. Here the child lives on while the holder lets
// go and the given-up wait takes the lock and ends; then the next change takes the lock:
// within its patience, not after the child.
TEST_F(LockHeldElsewhereTest, AChildForkedWhileAWaitGivenUpLivesKeepsNoLock) {
  QString failure;
  EXPECT_FALSE(TakeLockOfRegistryAt(path_, &failure, std::chrono::milliseconds(100)).has_value());
  EXPECT_EQ(failure.toStdString(), heldElsewhere_);

  std::fflush(nullptr);
  const pid_t child = fork();
  if (child == 0) {
    umbrane::testing::EndAfterTheHangGuard();
    for (;;) pause();  // lives on until the test ends it
  }
  ASSERT_GT(child, 0);
  holder_.LetGo();
  // Had the next change asked first, it would have taken the lock before the given-up wait
  // and its copy in the child ever could.
  const bool waitEnded = WaitUntilDescriptorsOpenOn(lockPath_, 0);
  const std::optional<RegistryLock> lock = TakeLockOfRegistryAt(path_, &failure);
  kill(child, SIGKILL);
  ASSERT_EQ(waitpid(child, nullptr, 0), child);
  EXPECT_TRUE(waitEnded) << "the given-up wait never ended";
  EXPECT_TRUE(lock.has_value()) << failure.toStdString();
}

// A lock held for ever gathers no more than kMaxGivenUpLockWaits waits given up on, each a
// thread in the kernel: past them, a change that finds the lock held fails at once (well
// within a patience long enough to tell), with the line it gives after its patience. Once
// the holder lets go and the waits have ended, the bound stands no more: a lock another
// program then holds for a second is waited for and taken, not refused at once for good.
// Run in a child process of its own, which starts with no wait given up. A change whose short
// patience has run out before it reaches the lock (on a busy machine, or under a sanitizer)
// gives up no wait, and the ninth would then rightly wait: each of the first eight is tried
// again, with twice the patience, until it has left a wait given up, and the test says so on
// its standard error.
TEST_F(LockHeldElsewhereTest, WaitsGivenUpOnAreBounded) {
  constexpr int kMoreWaitsGivenUp = 1;
  constexpr int kPastTheBoundAfterAWait = 2;
  constexpr int kWaitsNeverEnded = 3;
  constexpr int kNotHeldAgain = 4;
  constexpr int kNotWaitedForAgain = 5;
  constexpr int kNoWaitGivenUp = 6;
  // The lock is held again by a process forked from the test's own, once the child says its
  // waits have ended: forked from the child, it would start by closing the child's descriptors
  // of the lock file, and would close others' had a closed one stayed on the child's list.
  int waitsEnded[2], heldAgain[2];
  ASSERT_EQ(pipe(waitsEnded), 0);
  ASSERT_EQ(pipe(heldAgain), 0);
  std::thread holdAgain([&] {
    char ended = 'n';
    while (read(waitsEnded[0], &ended, 1) < 0 && errno == EINTR) {
    }
    const std::optional<LockHeldByAnotherProcess> holder =
        ended == 'e' ? std::optional<LockHeldByAnotherProcess>(std::in_place, path_) : std::nullopt;
    const char held = holder && holder->Holding() ? 'y' : 'n';
    while (write(heldAgain[1], &held, 1) < 0 && errno == EINTR) {
    }
    if (held == 'y') std::this_thread::sleep_for(std::chrono::seconds(1));
  });  // the holder lets go as the thread ends, a second after it said it held the lock
  const auto outcome = umbrane::testing::RunInChild(EndsAfterTheHangGuard, [&] {
    QString failure;
    for (int wait = 0; wait < kMaxGivenUpLockWaits; ++wait) {
      for (std::chrono::milliseconds patience(50); WaitsGivenUp() == wait; patience *= 2) {
        if (patience > kLockPatience) return kNoWaitGivenUp;
        if (patience > std::chrono::milliseconds(50)) {
          std::fprintf(stderr, "change %d gave up no wait: its patience ran out before it reached the lock; "
                               "tried again with a patience of %lld ms\n",
                       wait + 1, static_cast<long long>(patience.count()));
        }
        if (TakeLockOfRegistryAt(path_, &failure, patience)) return kMoreWaitsGivenUp;
        std::puts(failure.toUtf8().constData());
      }
    }
    const auto start = std::chrono::steady_clock::now();
    if (TakeLockOfRegistryAt(path_, &failure, 2 * kLockPatience)) return kMoreWaitsGivenUp;
    std::puts(failure.toUtf8().constData());
    if (std::chrono::steady_clock::now() - start >= kLockPatience) return kPastTheBoundAfterAWait;
    holder_.LetGo();
    if (!WaitUntilDescriptorsOpenOn(lockPath_, 0)) return kWaitsNeverEnded;
    char held = 'n';
    if (write(waitsEnded[1], "e", 1) != 1 || read(heldAgain[0], &held, 1) != 1 || held != 'y') return kNotHeldAgain;
    return TakeLockOfRegistryAt(path_, &failure, kLockPatience) ? 0 : kNotWaitedForAgain;
  });
  close(waitsEnded[1]);  // a child that ended before it said so leaves the holder unmade
  holdAgain.join();
  close(waitsEnded[0]);
  close(heldAgain[0]);
  close(heldAgain[1]);
  ASSERT_TRUE(outcome.has_value()) << "the changes could not be run in a child process";
  EXPECT_EQ(outcome->exitCode, 0) << kMoreWaitsGivenUp << ": a change took the lock while it was held; "
                                  << kPastTheBoundAfterAWait << ": the change past the bound waited; "
                                  << kWaitsNeverEnded << ": the waits given up on never ended; " << kNotHeldAgain
                                  << ": the lock could not be held again; " << kNotWaitedForAgain
                                  << ": the lock held again was not waited for once the waits had ended; "
                                  << kNoWaitGivenUp << ": a change gave up no wait even with a patience of "
                                  << kLockPatience.count() << " s";
  // A line for each change refused: one for each of the first eight, and one for each time
  // one was tried again, then the ninth's.
  const QList<QByteArray> lines = QByteArray::fromStdString(outcome->output).split('\n');
  EXPECT_GE(lines.size(), kMaxGivenUpLockWaits + 2) << outcome->output;
  EXPECT_EQ(lines.back(), "") << "the last line is not whole";
  for (qsizetype line = 0; line + 1 < lines.size(); ++line) EXPECT_EQ(lines[line].toStdString(), heldElsewhere_);
}

}  // namespace
}  // namespace dayplate
