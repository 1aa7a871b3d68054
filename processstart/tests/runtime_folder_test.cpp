// The runtime folder a tool makes for Qt's start where the session gave none goes on every
// way out of the start, and the start says nothing of Qt's about it. A start Qt cannot go on
// with (no display to connect to) ends in one line and exit 1, the folder gone, where Qt's
// own end would say five lines and abort; a temporary folder that can take no folder (full,
// not writable, a file in its place) keeps nothing from starting, without a line of Qt's; a
// relative TMPDIR, which would depend on where the tool was started, is not where the folder
// goes.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <pwd.h>
#include <stdlib.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/testing/child_process.h"
#include "core/testing/hang_guard.h"
#include "core/testing/scratch_folder.h"
#include "core/testing/skipped_case.h"

namespace {

namespace fs = std::filesystem;
namespace testing = umbrane::testing;

constexpr char kProgramName[] = "qt-start-program";

class RuntimeFolderForTheStart : public testing::ScratchFolderTest {
 protected:
  void SetUp() override {
    ScratchFolderTest::SetUp();
    home_ = folder_ + "/home";
    ASSERT_EQ(mkdir(home_.c_str(), 0700), 0);
    temporary_ = folder_ + "/tmp";
    ASSERT_EQ(mkdir(temporary_.c_str(), 0700), 0);
  }

  // Starts the program from the scratch folder on `platform`, with its user's folders there
  // but no runtime folder (as under sudo or cron, or a build machine), no display, and
  // TMPDIR `temporaryFolder`; the outcome's output is all it said on both streams.
  std::optional<testing::ChildOutcome> Start(const char* platform, const std::string& temporaryFolder) {
    return testing::RunInChild([] { return dup2(STDOUT_FILENO, STDERR_FILENO) == STDERR_FILENO; },
                               [&] {
                                 for (const char* variable : {"HOME", "XDG_CACHE_HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME"}) {
                                   setenv(variable, home_.c_str(), 1);
                                 }
                                 for (const char* variable : {"XDG_RUNTIME_DIR", "DISPLAY", "WAYLAND_DISPLAY"}) {
                                   unsetenv(variable);
                                 }
                                 setenv("TMPDIR", temporaryFolder.c_str(), 1);
                                 setenv("QT_QPA_PLATFORM", platform, 1);
                                 setenv("LC_ALL", "C.UTF-8", 1);
                                 if (chdir(folder_.c_str()) != 0) return 125;
                                 testing::EndAfterTheHangGuard();
                                 execl(QT_START_PROGRAM, kProgramName, static_cast<char*>(nullptr));
                                 return 127;
                               });
  }

  std::string home_;
  std::string temporary_;
};

TEST_F(RuntimeFolderForTheStart, GoesOnEveryWayOutOfTheStartWithoutALineOfQts) {
  {
    std::ofstream plain(folder_ + "/plain");
    plain << "a file, not a folder";
    ASSERT_TRUE(plain.flush());
  }
  const struct {
    const char* what;
    const char* platform;
    std::string temporaryFolder;
    int exitCode;
    std::string startOfTheOutput;
  } cases[] = {
      {"a start Qt cannot go on with", "xcb", temporary_, 1, std::string(kProgramName) + ": Qt cannot start: "},
      {"a temporary folder that takes no folder", "offscreen", folder_ + "/plain", 0, "started\n"},
      {"a start that succeeds", "offscreen", temporary_, 0, "started\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::optional<testing::ChildOutcome> run = Start(c.platform, c.temporaryFolder);
    ASSERT_TRUE(run.has_value()) << "the program could not be started";
    EXPECT_EQ(run->exitCode, c.exitCode) << "-1: ended by a signal (Qt's abort)\n" << run->output;
    EXPECT_EQ(run->output.compare(0, c.startOfTheOutput.size(), c.startOfTheOutput), 0) << run->output;
    EXPECT_EQ(run->output.find('\n'), run->output.size() - 1) << "not one line:\n" << run->output;
    EXPECT_EQ(testing::EntriesOf(temporary_), std::vector<std::string>{}) << "a runtime folder was left";
  }
}

// Whether a folder named `name` was made in the folder `watched` while `run` ran, as its
// watch saw it: also one made and taken away again meanwhile. Nothing when no watch could be
// set.
std::optional<bool> MadeWhile(const char* watched, const std::string& name, const std::function<void()>& run) {
  const int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  if (watch < 0 || inotify_add_watch(watch, watched, IN_CREATE | IN_ONLYDIR) < 0) {
    if (watch >= 0) close(watch);
    return std::nullopt;
  }
  run();
  bool made = false;
  alignas(inotify_event) char events[64 * 1024];
  for (ssize_t got; (got = read(watch, events, sizeof events)) > 0;) {
    for (ssize_t at = 0; at < got;) {
      const auto* event = reinterpret_cast<const inotify_event*>(events + at);
      made = made || (event->len > 0 && name == event->name);
      at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
    }
  }
  close(watch);
  return made;
}

// The temporary folder the tools take is TMPDIR when that is an absolute path, else /tmp. A
// relative TMPDIR, which would depend on where the program was started, names no folder the
// runtime folder could be made in here: taken as it is, the start would have none, and Qt
// would make its own at the root of the file system, since it takes a temporary folder that
// is not there for the root folder: watched as it happens, since a folder Qt makes is taken
// away with the start. Where an absolute TMPDIR names no folder, Qt may make its own there,
// and nothing of it is left.
TEST_F(RuntimeFolderForTheStart, TheTemporaryFoldersRuleLeavesQtNoFolderToMakeAtTheRoot) {
  if (geteuid() != 0) GTEST_SKIP() << "only root may make a folder in the root folder, where Qt's own would go";
  const passwd* const user = getpwuid(geteuid());
  ASSERT_NE(user, nullptr);
  const std::string qtsOwn = std::string("runtime-") + user->pw_name;
  struct stat before {};
  if (lstat(("/" + qtsOwn).c_str(), &before) == 0) {
    GTEST_SKIP() << "/" << qtsOwn
                 << " is there already, made by something before the test: whether the start made it cannot be told";
  }
  const struct {
    const char* what;
    std::string temporaryFolder;
    bool watched;  // whether Qt must not even make one for a moment
  } cases[] = {
      {"a relative TMPDIR", "no/such/folder", true},
      {"an absolute TMPDIR that names no folder", folder_ + "/no/such/folder", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::optional<testing::ChildOutcome> run;
    const std::optional<bool> made = MadeWhile("/", qtsOwn, [&] { run = Start("offscreen", c.temporaryFolder); });
    struct stat after {};
    const bool left = lstat(("/" + qtsOwn).c_str(), &after) == 0;
    // Taken away again when the start left it, so that a failure leaves the machine as it was.
    if (left) rmdir(("/" + qtsOwn).c_str());
    ASSERT_TRUE(run.has_value()) << "the program could not be started";
    EXPECT_EQ(run->exitCode, 0) << run->output;
    EXPECT_EQ(run->output, "started\n");
    EXPECT_FALSE(left) << "/" << qtsOwn << " was left";
    if (!c.watched) continue;
    if (!made) {
      testing::SkipCase(c.what, "no watch on the root folder could be set, so only what was left is known");
    } else {
      EXPECT_FALSE(*made) << "/" << qtsOwn << " was made";
    }
  }
}

}  // namespace
