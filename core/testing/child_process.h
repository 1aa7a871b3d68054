#pragma once
// Running a piece of a test in a child process that is set up first: dropped to an ordinary
// user (ordinary_user.h), or held by a resource limit. A limit set in the test process
// itself would hold every other test of it too. Header-only.

#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>

namespace umbrane::testing {

struct ChildOutcome {
  int exitCode = -1;   // -1 when the child did not exit by itself
  std::string output;  // what it wrote to standard output
};

// Runs `setUp`, then `work`, in a child process; the result is the child's exit code and
// what it printed on standard output. Nothing when the child could not be started or its
// set-up failed. Whatever `work` throws ends the child with an exit code of its own: an
// exception let out would carry the copy of the test process on, running the tests again.
inline std::optional<ChildOutcome> RunInChild(const std::function<bool()>& setUp, const std::function<int()>& work) {
  int output[2];
  if (pipe(output) != 0) return std::nullopt;
  std::fflush(nullptr);
  const pid_t child = fork();
  if (child < 0) {
    close(output[0]);
    close(output[1]);
    return std::nullopt;
  }
  constexpr int kSetUpFailed = 125;
  constexpr int kWorkThrew = 124;
  if (child == 0) {
    close(output[0]);
    dup2(output[1], STDOUT_FILENO);
    close(output[1]);
    if (!setUp()) _exit(kSetUpFailed);
    int code = kWorkThrew;
    try {
      code = work();
    } catch (...) {
    }
    std::fflush(nullptr);
    _exit(code);
  }
  close(output[1]);
  ChildOutcome outcome;
  char buffer[4096];
  for (ssize_t got; (got = read(output[0], buffer, sizeof buffer)) != 0;) {
    if (got > 0) outcome.output.append(buffer, static_cast<std::size_t>(got));
    else if (errno != EINTR) break;
  }
  close(output[0]);
  int status = 0;
  while (waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) return std::nullopt;
  }
  if (!WIFEXITED(status)) return outcome;
  if (WEXITSTATUS(status) == kSetUpFailed) return std::nullopt;
  outcome.exitCode = WEXITSTATUS(status);
  return outcome;
}

// A set-up that lets the child, and every program it starts, write no file past `bytes`:
// a write beyond fails with "File too large", as a write on a full disk fails, instead of
// the signal that would end the process.
inline std::function<bool()> FileSizeLimit(rlim_t bytes) {
  return [bytes] {
    const rlimit limit{bytes, bytes};
    return signal(SIGXFSZ, SIG_IGN) != SIG_ERR && setrlimit(RLIMIT_FSIZE, &limit) == 0;
  };
}

// A file-size limit as a shell's `ulimit -f` leaves it: SIGXFSZ at its default, which ends
// a process that writes past the limit unless the process ignores the signal itself. Only
// the soft limit is set, so a test's child may lift it again (LiftFileSizeLimit).
inline std::function<bool()> ShellFileSizeLimit(rlim_t bytes) {
  return [bytes] {
    rlimit limit{};
    if (signal(SIGXFSZ, SIG_DFL) == SIG_ERR || getrlimit(RLIMIT_FSIZE, &limit) != 0) return false;
    limit.rlim_cur = limit.rlim_max == RLIM_INFINITY ? bytes : std::min(bytes, limit.rlim_max);
    return setrlimit(RLIMIT_FSIZE, &limit) == 0;
  };
}

// Lifts the file-size limit a child was given, as far as its hard limit allows.
inline bool LiftFileSizeLimit() {
  rlimit limit{};
  if (getrlimit(RLIMIT_FSIZE, &limit) != 0) return false;
  limit.rlim_cur = limit.rlim_max;
  return setrlimit(RLIMIT_FSIZE, &limit) == 0;
}

// A set-up that holds the child's address space to `bytes`, so a read that would take
// gigabytes fails at once instead of taking the machine's memory.
inline std::function<bool()> AddressSpaceLimit(rlim_t bytes) {
  return [bytes] {
    const rlimit limit{bytes, bytes};
    return setrlimit(RLIMIT_AS, &limit) == 0;
  };
}

// A set-up that mounts a file system of `bytes` on the folder, seen by the child alone (its
// own mount namespace, gone when it ends), so a test can fill a disk without touching the
// machine's. `files` bounds its file entries (the folder itself takes one), so a test can
// also use them all up; 0 leaves as many as its size allows. Needs root; fails elsewhere.
inline std::function<bool()> SmallFileSystemAt(std::string folder, std::size_t bytes, std::size_t files = 0) {
  return [folder = std::move(folder), bytes, files] {
    std::string options = "size=" + std::to_string(bytes);
    if (files > 0) options += ",nr_inodes=" + std::to_string(files);
    return unshare(CLONE_NEWNS) == 0 && mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
           mount("tmpfs", folder.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) == 0;
  };
}

}  // namespace umbrane::testing
