#pragma once
// Running the asset generator in a test as the build runs it: in a child of the test, with
// the user's folders in a scratch folder of the test's own (fonts keep a cache in the home)
// and the system's words in the test's own language. A run that falls asleep for good is
// killed within seconds, and one that keeps working for ever is ended by the hang guard's
// alarm, which the generator keeps through its exec: either fails the test instead of
// hanging it.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

#include "core/testing/child_process.h"
#include "core/testing/hang_guard.h"
#include "core/testing/program_run.h"
#include "core/testing/scratch_folder.h"

namespace umbrane::testing {

// Replaces the child with "umbrane_asset_generator COMMAND FOLDER", its user's folders all
// `home`, or all but the runtime folder, which is then unset, as under sudo or cron; the
// temporary folder is `temporaryFolder` where one is given, else `home` too. Gives 127 when
// it cannot be started.
inline int ExecGenerator(const std::string& home, const std::string& command, const std::string& folder,
                         bool withARuntimeFolder = true, const std::string& temporaryFolder = {}) {
  for (const char* variable : {"HOME", "XDG_RUNTIME_DIR", "XDG_CACHE_HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "TMPDIR"}) {
    setenv(variable, home.c_str(), 1);
  }
  if (!withARuntimeFolder) unsetenv("XDG_RUNTIME_DIR");
  if (!temporaryFolder.empty()) setenv("TMPDIR", temporaryFolder.c_str(), 1);
  setenv("LC_ALL", "C.UTF-8", 1);
  unsetenv("LANGUAGE");
  EndAfterTheHangGuard();
  execl(UMBRANE_ASSET_GENERATOR, UMBRANE_ASSET_GENERATOR, command.c_str(), folder.c_str(), static_cast<char*>(nullptr));
  return 127;
}

// How long a run may sleep without using the processor before it counts as waiting without
// end. A run at work uses the processor all along, however busy the machine (a run that
// waits for its turn is runnable, not asleep); one that waits for a thread that never
// started, or for a lock nobody will let go, sleeps and uses none. Far above any honest
// pause (a write to a slow disk), yet a hang fails in seconds instead of at the hang guard.
inline constexpr std::chrono::seconds kAsleepAtMost{10};

// The process's processor time so far (its threads' together), and whether it is asleep;
// nothing once it has gone.
struct ProcessActivity {
  unsigned long long ticks = 0;
  bool asleep = false;
};
inline std::optional<ProcessActivity> ActivityOf(pid_t process) {
  std::ifstream file("/proc/" + std::to_string(process) + "/stat");
  std::string line;
  if (!std::getline(file, line) || line.rfind(')') == std::string::npos) return std::nullopt;
  // After the name in parentheses (which may hold anything): the state, then 10 fields, then
  // the user and system time.
  std::istringstream fields(line.substr(line.rfind(')') + 1));
  std::string state;
  fields >> state;
  std::string skipped;
  for (int field = 0; field < 10; ++field) fields >> skipped;
  unsigned long long user = 0;
  unsigned long long system = 0;
  if (!(fields >> user >> system)) return std::nullopt;
  return ProcessActivity{user + system, state == "S" || state == "D"};
}

// Waits for the child `process` to end and gives its wait status; one that sleeps without
// using the processor for kAsleepAtMost is killed, and nothing is given.
inline std::optional<int> WaitUnlessAsleepForGood(pid_t process) {
  auto stillSince = std::chrono::steady_clock::now();
  std::optional<ProcessActivity> last;
  for (;;) {
    int status = 0;
    const pid_t ended = waitpid(process, &status, WNOHANG);
    if (ended == process) return status;
    if (ended < 0 && errno != EINTR) return std::nullopt;
    const std::optional<ProcessActivity> now = ActivityOf(process);
    const auto at = std::chrono::steady_clock::now();
    if (!now || !now->asleep || !last || now->ticks != last->ticks) {
      stillSince = at;
    } else if (at - stillSince >= kAsleepAtMost) {
      kill(process, SIGKILL);
      while (waitpid(process, &status, 0) < 0 && errno == EINTR) {
      }
      return std::nullopt;
    }
    last = now;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
}

class AssetGeneratorTest : public ScratchFolderTest {
 protected:
  void SetUp() override {
    ScratchFolderTest::SetUp();
    home_ = folder_ + "/home";
    ASSERT_EQ(mkdir(home_.c_str(), 0700), 0);
    output_ = folder_ + "/output";
    ASSERT_EQ(mkdir(output_.c_str(), 0700), 0);
  }

  // "umbrane_asset_generator COMMAND FOLDER" run in a child set up by `setUp`, its
  // temporary folder `temporaryFolder` where one is given (ExecGenerator); the outcome's
  // output holds both of its streams, its exit code is -1 when a signal or the hang guard's
  // alarm ended it. A run that falls asleep for good is killed and fails the test within
  // seconds (WaitUnlessAsleepForGood).
  std::optional<ChildOutcome> Generate(const std::function<bool()>& setUp, const std::string& command,
                                       const std::string& folder, bool withARuntimeFolder = true,
                                       const std::string& temporaryFolder = {}) {
    // A file, not a pipe, takes what it says: a pipe's reader would wait as long as a
    // hung run holds its end.
    const std::string said = folder_ + "/generator-said.txt";
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child < 0) return std::nullopt;
    if (child == 0) {
      const int file = open(said.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
      if (file < 0 || dup2(file, STDOUT_FILENO) < 0 || dup2(file, STDERR_FILENO) < 0 || !setUp()) _exit(kSetUpFailed);
      _exit(ExecGenerator(home_, command, folder, withARuntimeFolder, temporaryFolder));
    }
    const std::optional<int> status = WaitUnlessAsleepForGood(child);
    ChildOutcome outcome;
    outcome.output = ReadFile(said);
    if (!status) {
      ADD_FAILURE() << "the generator waits without end: asleep for " << kAsleepAtMost.count()
                    << " s without using the processor\n" << outcome.output;
      return outcome;
    }
    if (WIFEXITED(*status) && WEXITSTATUS(*status) == kSetUpFailed) return std::nullopt;
    if (WIFEXITED(*status)) outcome.exitCode = WEXITSTATUS(*status);
    return outcome;
  }

  static constexpr int kSetUpFailed = 125;

  std::string home_;
  std::string output_;
};

}  // namespace umbrane::testing
