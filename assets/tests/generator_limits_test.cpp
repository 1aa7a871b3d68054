// The asset generator under the limits a build machine sets: it finishes, or it ends with
// exit 1 and one line that says why, and it never waits for ever. Qt's painting splits a
// large fill among worker threads and waits for them all, so a worker that cannot start
// (no memory for its stack, no process left to the user) would leave a build step waiting
// without end; where memory runs out at a picture, a painter on an empty picture would
// complain at each of its strokes.

#include <gtest/gtest.h>
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "assets/tests/generator_run.h"
#include "core/testing/child_process.h"
#include "core/testing/program_run.h"
#include "core/testing/sanitized_build.h"

namespace {

namespace testing = umbrane::testing;

constexpr rlim_t kMebibyte = 1024 * 1024;

// What the generator's line says of a crash, which it ends in one line and exit 1 as well.
constexpr char kCrashLine[] = "the process ended by signal";

// Whether the generator's whole output is one line of its own.
bool IsOneLineOfTheGenerator(const std::string& output) {
  const std::string start = "umbrane_asset_generator: ";
  return output.compare(0, start.size(), start) == 0 && output.find('\n') == output.size() - 1;
}

class AssetGeneratorUnderLimits : public testing::AssetGeneratorTest {
 protected:
  // The least address space, on a grid of 4 MiB, in which the generator gets as far as its
  // commands: the libraries loaded, the application made, the fonts found. Below it, the
  // system's loader or the libraries' own start fail before the generator's first line.
  std::optional<rlim_t> LeastAddressSpaceToStart() {
    for (rlim_t bytes = 32 * kMebibyte; bytes <= 512 * kMebibyte; bytes += 4 * kMebibyte) {
      const std::optional<testing::ChildOutcome> probe =
          Generate(testing::AddressSpaceLimit(bytes), "no-such-command", output_ + "/probe");
      const std::string refusal = "umbrane_asset_generator: unknown command no-such-command\n";
      if (probe && probe->exitCode == 2 && probe->output.compare(0, refusal.size(), refusal) == 0) {
        return bytes;
      }
    }
    return std::nullopt;
  }
};

// Runs of each drawing command at every limit from the least that lets the generator start
// to well past what it needs, all at once, each with a home of its own: every run ends by
// itself, with nothing said and exit 0 or with exit 1 and one line. A crash is no such end,
// though the generator's handler gives it one line and exit 1 too: it is counted apart, and
// fails the test. A run that falls asleep for good is killed and fails the test within
// seconds; one that keeps working for ever meets the hang guard's alarm.
TEST_F(AssetGeneratorUnderLimits, UnderAMemoryLimitARunFinishesOrEndsInOneLine) {
  if (testing::kSanitizedBuild) GTEST_SKIP() << testing::kAddressSpaceNeedsNoSanitizer;
  const std::optional<rlim_t> least = LeastAddressSpaceToStart();
  ASSERT_TRUE(least.has_value()) << "the generator does not start in 512 MiB";

  struct Run {
    std::string command;
    rlim_t addressSpace;
    std::string log;
    pid_t child;
  };
  std::vector<Run> runs;
  for (const char* command : {"pictures", "manual-editor"}) {
    for (rlim_t bytes = *least; bytes <= *least + 48 * kMebibyte; bytes += 4 * kMebibyte) {
      const std::string name = std::string(command) + "-" + std::to_string(bytes / kMebibyte);
      const std::string home = home_ + "/" + name;
      ASSERT_EQ(mkdir(home.c_str(), 0700), 0) << std::strerror(errno);
      Run run{command, bytes, folder_ + "/" + name + ".log", -1};
      std::fflush(nullptr);
      run.child = fork();
      ASSERT_GE(run.child, 0) << std::strerror(errno);
      if (run.child == 0) {
        const int log = open(run.log.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (log < 0 || dup2(log, STDOUT_FILENO) < 0 || dup2(log, STDERR_FILENO) < 0 ||
            !testing::AddressSpaceLimit(bytes)()) {
          _exit(125);
        }
        _exit(testing::ExecGenerator(home, command, output_ + "/" + name));
      }
      runs.push_back(run);
    }
  }

  int ranOut = 0;
  std::string crashes;
  for (const Run& run : runs) {
    const std::string what = run.command + " in " + std::to_string(run.addressSpace / kMebibyte) + " MiB";
    SCOPED_TRACE(what);
    const std::optional<int> status = testing::WaitUnlessAsleepForGood(run.child);
    const std::string output = testing::ReadFile(run.log);
    if (!status) {
      ADD_FAILURE() << "waits without end: asleep for " << testing::kAsleepAtMost.count()
                    << " s without using the processor\n" << output;
      continue;
    }
    if (WIFSIGNALED(*status)) {
      ADD_FAILURE() << (WTERMSIG(*status) == SIGALRM ? std::string("still running at the hang guard's alarm")
                                                     : "ended by signal " + std::to_string(WTERMSIG(*status)))
                    << "\n" << output;
      continue;
    }
    ASSERT_NE(WEXITSTATUS(*status), 125) << "the run could not be set up";
    if (WEXITSTATUS(*status) == 0) {
      EXPECT_EQ(output, "");
    } else if (output.find(kCrashLine) != std::string::npos) {
      // Its one line, yet no clean end: a crash says nothing of what was written.
      crashes += what + ": " + output;
    } else {
      ++ranOut;
      EXPECT_EQ(WEXITSTATUS(*status), 1) << output;
      EXPECT_TRUE(IsOneLineOfTheGenerator(output)) << output;
    }
  }
  EXPECT_EQ(crashes, "") << "runs that crashed, each ended by its handler's line";
  EXPECT_GT(ranOut, 0) << "no run ran out of memory: the limits tried nothing";
}

// A user of its own, no account's, so that its processes alone count against the limit:
// the test's other children, and another user's tests on the machine, would not.
uid_t UserOfItsOwn() { return static_cast<uid_t>(2'000'000'000u + static_cast<unsigned>(getpid())); }

// Where the user may run only the generator and one thread besides (a process limit, as a
// shared build machine sets one), the generator still draws everything: Qt's painting
// starts no second worker thread, whose start would fail.
TEST_F(AssetGeneratorUnderLimits, PaintingNeedsOneWorkerThreadAtMost) {
  if (geteuid() != 0) GTEST_SKIP() << "only root may run the generator as a user whose processes it alone makes";
  if (testing::kSanitizedBuild) {
    GTEST_SKIP() << "a sanitizer's runtime starts threads and processes of its own, which count against the limit";
  }
  const uid_t user = UserOfItsOwn();
  ASSERT_EQ(getpwuid(user), nullptr) << "uid " << user << " belongs to an account";
  ASSERT_EQ(chmod(folder_.c_str(), 0711), 0) << std::strerror(errno);
  ASSERT_EQ(chown(home_.c_str(), user, user), 0) << std::strerror(errno);
  ASSERT_EQ(chown(output_.c_str(), user, user), 0) << std::strerror(errno);
  const auto asTheUserWithOneThreadToSpare = [user] {
    const rlimit processes{2, 2};
    return setgroups(0, nullptr) == 0 && setgid(user) == 0 && setrlimit(RLIMIT_NPROC, &processes) == 0 &&
           setuid(user) == 0;
  };
  for (const char* command : {"pictures", "manual-main"}) {
    SCOPED_TRACE(command);
    const std::optional<testing::ChildOutcome> run =
        Generate(asTheUserWithOneThreadToSpare, command, output_ + "/" + command);
    ASSERT_TRUE(run.has_value()) << "the generator could not be started as the user";
    EXPECT_EQ(run->exitCode, 0) << run->output;
    EXPECT_EQ(run->output, "");
  }
}

}  // namespace
