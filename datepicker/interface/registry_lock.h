// The lock every change of the registry holds from its read to its write, so that two
// programs changing it at once do not lose each other's records.
//
// The kernel holds it: a write lock on the whole of a lock file beside the registry, taken
// on the open file (an open-file-description lock), which ends when the change lets it go
// or its process ends, killed or not. So a lock whose program has ended is never waited
// on, a lock is never judged stale by what its file holds, and a change waits only while
// a live program holds the lock. A waiting change sleeps in the kernel and is woken when
// the lock is let go, so it gets its turn among busy writers within its patience.
//
// The lock file stays beside the registry, empty, once made. Only a regular file of at most
// kMaxLockFileBytes is ever opened at the lock path: what stands there is looked at first
// without opening it, then opened without following a link or waiting on a pipe, and
// looked at again through what was opened.
#pragma once

#include <QString>
#include <chrono>
#include <optional>

namespace dayplate {

// How long a change waits for a live program that holds the lock. A change holds it for
// milliseconds, so this covers a long queue of them.
inline constexpr std::chrono::seconds kLockPatience{10};

QString LockPathOf(const QString& registryPath);

// Why what stands at the lock path can be no lock file, found without opening it (a pipe
// would be waited on, a device read, a link followed elsewhere, a huge file read): empty
// when nothing is there yet or a regular file of at most kMaxLockFileBytes.
QString LockPlaceFailure(const QString& lockPath);

class RegistryLock {
 public:
  // The lock of the registry at `registryPath`, whose folder exists; nothing, with one line
  // saying why, when what stands at the lock path is no lock file, the lock file cannot be
  // made or opened (in the system's words), or a live program still holds the lock after
  // `patience`.
  static std::optional<RegistryLock> Take(const QString& registryPath, QString* failure,
                                          std::chrono::milliseconds patience = kLockPatience);

  RegistryLock(RegistryLock&& other) noexcept;
  RegistryLock& operator=(RegistryLock&&) = delete;
  RegistryLock(const RegistryLock&) = delete;
  RegistryLock& operator=(const RegistryLock&) = delete;
  ~RegistryLock();

 private:
  explicit RegistryLock(int descriptor);

  int descriptor_ = -1;
};

}  // namespace dayplate
