// The program's own main makes the start every tool makes, on its first line: started as a
// user starts it, from a shell whose file-size limit leaves SIGXFSZ at its default and with
// its standard output closed, the running program ignores that signal (a save past the limit
// then ends in the window's message, not in the process killed with every unsaved edit) and
// holds the closed stream with the root folder (no file it opens takes the stream's number).
// Seen from the outside, in the program's entry under /proc, while it runs; then it is ended.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>

#include "core/testing/child_process.h"
#include "core/testing/hang_guard.h"
#include "core/testing/program_run.h"
#include "core/testing/scratch_folder.h"

namespace {

namespace testing = umbrane::testing;

// The signals a process ignores, from its status entry; nothing once it has ended.
std::optional<std::uint64_t> IgnoredSignals(pid_t process) {
  std::ifstream status("/proc/" + std::to_string(process) + "/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("SigIgn:", 0) == 0) return std::stoull(line.substr(7), nullptr, 16);
  }
  return std::nullopt;
}

// What the process's descriptor leads to ("/", "anon_inode:[eventfd]", a file's path); empty
// while it is not open.
std::string OpenAs(pid_t process, int descriptor) {
  const std::string link = "/proc/" + std::to_string(process) + "/fd/" + std::to_string(descriptor);
  char target[4096];
  const ssize_t length = readlink(link.c_str(), target, sizeof target);
  return length < 0 ? std::string() : std::string(target, static_cast<std::size_t>(length));
}

// The file the process runs.
std::string Executable(pid_t process) {
  std::error_code unreadable;
  return std::filesystem::read_symlink("/proc/" + std::to_string(process) + "/exe", unreadable).string();
}

// Whether the descriptor holds what only a running program makes for itself (a pipe, a
// socket, an event or timer descriptor): what the system's loader opens while the program
// is being loaded, before its first line, is files.
bool HeldByTheProgramsOwnObject(const std::string& openAs) {
  return !openAs.empty() && openAs.front() != '/';
}

class ProgramStart : public testing::ScratchFolderTest {};

TEST_F(ProgramStart, TheProgramIgnoresTheFileSizeSignalAndHoldsAClosedOutputFromItsFirstLine) {
  const std::string home = folder_ + "/home";
  ASSERT_EQ(mkdir(home.c_str(), 0700), 0) << std::strerror(errno);
  const std::string said = folder_ + "/said.txt";

  std::fflush(nullptr);
  const pid_t program = fork();
  ASSERT_GE(program, 0) << std::strerror(errno);
  if (program == 0) {
    for (const char* variable : {"HOME", "XDG_RUNTIME_DIR", "XDG_CACHE_HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "TMPDIR"}) {
      setenv(variable, home.c_str(), 1);
    }
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    const int log = open(said.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (chdir(folder_.c_str()) != 0 || log < 0 || dup2(log, STDERR_FILENO) < 0 || close(STDOUT_FILENO) != 0 ||
        !testing::ShellFileSizeLimit(1 << 20)()) {
      _exit(125);
    }
    testing::EndAfterTheHangGuard();
    execl(UMBRANE_PROGRAM, UMBRANE_PROGRAM, static_cast<char*>(nullptr));
    _exit(127);
  }

  // Watched until its start is seen done, or seen skipped: a program that did not hold its
  // closed output has its first own descriptor there (Qt's event loop makes one at once).
  constexpr std::uint64_t kFileSizeSignal = std::uint64_t{1} << (SIGXFSZ - 1);
  const auto guard = std::chrono::steady_clock::now() + testing::kHangGuard;
  const std::string executable = std::filesystem::canonical(UMBRANE_PROGRAM).string();
  std::optional<std::uint64_t> ignored;
  std::string output;
  for (;;) {
    ignored = IgnoredSignals(program);
    // Until the child has become the program, its descriptors are the test's own.
    if (ignored && Executable(program) != executable && std::chrono::steady_clock::now() <= guard) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      continue;
    }
    output = OpenAs(program, STDOUT_FILENO);
    const bool started = ignored && (*ignored & kFileSizeSignal) != 0 && output == "/";
    if (started || !ignored || HeldByTheProgramsOwnObject(output) || std::chrono::steady_clock::now() > guard) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  kill(program, SIGKILL);
  int status = 0;
  while (waitpid(program, &status, 0) < 0 && errno == EINTR) {
  }

  ASSERT_TRUE(ignored.has_value()) << "the program ended before its start was seen, exit status " << status << "\n"
                                   << testing::ReadFile(said);
  EXPECT_NE(*ignored & kFileSizeSignal, 0u) << "SIGXFSZ is not ignored: SigIgn " << std::hex << *ignored;
  EXPECT_EQ(output, "/") << "the closed standard output was not held";
}

}  // namespace
