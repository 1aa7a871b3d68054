// The moments of taking the registry's lock at which another program may act, for tests to
// act there deterministically: the lock file swapped between the look at it and its open, or
// replaced once its lock is taken; and the system's lock call, which a test makes fail as the
// system may (ENOLCK: no locks available). Compiled in always, empty unless a test sets them:
// a test that switched the build would not test the code a user runs.
#pragma once

#include <QByteArray>
#include <fcntl.h>
#include <functional>

namespace dayplate {

struct RegistryLockTestHooks {
  std::function<void(const QByteArray& lockPath)> betweenLookAndOpen;
  std::function<void(const QByteArray& lockPath)> afterLockTaken;
  // In place of fcntl(descriptor, command, lock), for F_OFD_SETLK and F_OFD_SETLKW; the same
  // result, errno set on a failure.
  std::function<int(int descriptor, int command, struct flock* lock)> lockCall;
};

RegistryLockTestHooks& LockTestHooks();

}  // namespace dayplate
