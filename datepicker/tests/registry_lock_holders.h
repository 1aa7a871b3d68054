// Other programs' holds on the registry's lock, for its tests: one still alive, and one
// that ended while it held the lock, as a change killed in the middle does. Each holder is
// a process of its own, since the lock is held by an open file and would not keep out
// another open of the same process in a way a test could tell from a real holder.
// Header-only.
#pragma once

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QFile>
#include <QString>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <thread>

#include "core/testing/child_process.h"
#include "core/testing/hang_guard.h"
#include "datepicker/registry/registry_lock_testing.h"

namespace dayplate {

// A set-up for a child process that runs a piece of a test: it is ended by its alarm once
// the shared hang guard has passed, so a wait that never ends fails the test.
inline bool EndsAfterTheHangGuard() {
  umbrane::testing::EndAfterTheHangGuard();
  return true;
}

// How many descriptors of this process are open on the file at `path`, found by the file's
// identity, whatever list the library keeps of them: 0 when nothing is at the path.
inline int DescriptorsOpenOn(const QString& path) {
  struct stat file {};
  if (stat(QFile::encodeName(path).constData(), &file) != 0) return 0;
  DIR* const descriptors = opendir("/proc/self/fd");
  if (descriptors == nullptr) return -1;
  int open = 0;
  while (const dirent* entry = readdir(descriptors)) {
    struct stat status {};
    if (entry->d_name[0] != '.' && fstat(std::atoi(entry->d_name), &status) == 0 && status.st_dev == file.st_dev &&
        status.st_ino == file.st_ino) {
      ++open;
    }
  }
  closedir(descriptors);
  return open;
}

// Waits until this process holds exactly `count` descriptors of the file at `path`: a lock
// wait running in a thread of the library holds one of its own beside its change's, and a
// wait given up on holds its own until it has ended. False once half the hang guard has
// passed, so that the test says so before its alarm ends it.
inline bool WaitUntilDescriptorsOpenOn(const QString& path, int count) {
  const auto lastLook = std::chrono::steady_clock::now() + umbrane::testing::kHangGuard / 2;
  while (DescriptorsOpenOn(path) != count) {
    if (std::chrono::steady_clock::now() >= lastLook) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

// Takes the lock of the registry at `registryPath` in a process that then ends without
// letting go, leaving its lock file behind. False when that did not happen.
inline bool LeaveLockOfAnEndedProgram(const QString& registryPath) {
  const std::optional<umbrane::testing::ChildOutcome> outcome =
      umbrane::testing::RunInChild([] { return true; }, [&registryPath] {
        QString failure;
        const std::optional<RegistryLock> lock = TakeLockOfRegistryAt(registryPath, &failure);
        std::fflush(nullptr);
        _exit(lock ? 0 : 1);  // ends as a killed process would: the lock is never let go
        return 1;
      });
  return outcome && outcome->exitCode == 0;
}

// Another live process holding the lock until it is let go, or for `holdAtMost`, after which
// it lets go by itself: a change that waited for it past its own patience then takes the lock
// and fails its test within seconds, rather than hanging it.
class LockHeldByAnotherProcess {
 public:
  explicit LockHeldByAnotherProcess(const QString& registryPath,
                                    std::chrono::seconds holdAtMost = 3 * kLockPatience) {
    int held[2], release[2];
    if (pipe2(held, O_CLOEXEC) != 0) return;
    // A socket, not a pipe: told to let go once it has, the holder is no reader any more,
    // and a write to a pipe without one would end the test by SIGPIPE.
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, release) != 0) {
      close(held[0]);
      close(held[1]);
      return;
    }
    std::fflush(nullptr);
    holder_ = fork();
    if (holder_ == 0) {
      close(held[0]);
      close(release[1]);
      umbrane::testing::EndAfterTheHangGuard();
      QString failure;
      const std::optional<RegistryLock> lock = TakeLockOfRegistryAt(registryPath, &failure);
      const char taken = lock ? 'y' : 'n';
      if (write(held[1], &taken, 1) == 1) {
        pollfd letGo{release[0], POLLIN, 0};
        const auto bound = std::chrono::duration_cast<std::chrono::milliseconds>(holdAtMost);
        while (poll(&letGo, 1, static_cast<int>(bound.count())) < 0 && errno == EINTR) {
        }
      }
      _exit(0);
    }
    close(held[1]);
    close(release[0]);
    release_ = release[1];
    char taken = 'n';
    if (holder_ > 0) {
      while (read(held[0], &taken, 1) < 0 && errno == EINTR) {
      }
    }
    holding_ = taken == 'y';
    close(held[0]);
  }
  ~LockHeldByAnotherProcess() {
    LetGo();
    if (release_ >= 0) close(release_);
    if (holder_ > 0) waitpid(holder_, nullptr, 0);
  }
  LockHeldByAnotherProcess(const LockHeldByAnotherProcess&) = delete;
  LockHeldByAnotherProcess& operator=(const LockHeldByAnotherProcess&) = delete;

  // True once the other process holds the lock.
  bool Holding() const { return holding_; }

  // Tells the holder to let go, without waiting for it: also from a child of the test, which
  // keeps a copy of the way to tell it (so a close alone would not).
  void LetGo() const {
    const char go = 'g';
    if (release_ >= 0) {
      while (send(release_, &go, 1, MSG_NOSIGNAL) < 0 && errno == EINTR) {
      }
    }
  }

 private:
  pid_t holder_ = -1;
  int release_ = -1;
  bool holding_ = false;
};

}  // namespace dayplate
