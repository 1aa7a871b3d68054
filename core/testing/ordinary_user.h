#pragma once
// Running a piece of a test as an ordinary user. Tests run as root on the build machines,
// and root may write any file and create in any folder, so what a user meets with a
// read-only file or folder can only be seen from a process that is no longer root: the
// piece runs in a child process that drops to the user "nobody" first. Run by an ordinary
// user, the child stays that user. Header-only.

#include <grp.h>
#include <pwd.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>

namespace umbrane::testing {

struct OrdinaryUser {
  uid_t uid;
  gid_t gid;
};

// Who the child runs as; nothing when the test runs as root and there is no "nobody" to
// become (the test then skips).
inline std::optional<OrdinaryUser> TakeOrdinaryUser() {
  if (geteuid() != 0) return OrdinaryUser{geteuid(), getegid()};
  const passwd* nobody = getpwnam("nobody");
  if (nobody == nullptr || nobody->pw_uid == 0) return std::nullopt;
  return OrdinaryUser{nobody->pw_uid, nobody->pw_gid};
}

// Gives a file or folder the test made to the user, so the child may reach it as its owner.
inline bool GiveTo(const OrdinaryUser& user, const std::string& path) {
  return geteuid() != 0 || chown(path.c_str(), user.uid, user.gid) == 0;
}

struct ChildOutcome {
  int exitCode = -1;   // -1 when the child did not exit by itself
  std::string output;  // what it wrote to standard output
};

// Runs `work` in a child process as the user; its result is the child's exit code and what
// it printed on standard output. Nothing when the child could not be started or could not
// become the user.
inline std::optional<ChildOutcome> RunAs(const OrdinaryUser& user, const std::function<int()>& work) {
  int output[2];
  if (pipe(output) != 0) return std::nullopt;
  std::fflush(nullptr);
  const pid_t child = fork();
  if (child < 0) {
    close(output[0]);
    close(output[1]);
    return std::nullopt;
  }
  constexpr int kCouldNotBecome = 125;
  if (child == 0) {
    close(output[0]);
    dup2(output[1], STDOUT_FILENO);
    close(output[1]);
    if (geteuid() == 0 && (setgroups(0, nullptr) != 0 || setgid(user.gid) != 0 || setuid(user.uid) != 0)) {
      _exit(kCouldNotBecome);
    }
    const int code = work();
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
  if (WEXITSTATUS(status) == kCouldNotBecome) return std::nullopt;
  outcome.exitCode = WEXITSTATUS(status);
  return outcome;
}

}  // namespace umbrane::testing
