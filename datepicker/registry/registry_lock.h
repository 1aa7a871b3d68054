// The lock every change of the registry holds from its read to its write, so that two
// programs changing it at once do not lose each other's records.
//
// The kernel holds it: a write lock on the whole of a lock file beside the registry, taken
// on the open file (an open-file-description lock), which ends when the change lets it go
// or its process ends, killed or not. So a lock whose program has ended is never waited
// on, a lock is never judged stale by what its file holds, and a change waits only while
// a live program holds the lock. A waiting change sleeps in the kernel and is woken when
// the lock is let go. The kernel wakes every waiter and keeps no order among them: on a
// machine busy enough, a change may lose every round to others until its patience is over,
// and then fails saying that another program holds the lock; it never waits longer. A
// child forked without exec keeps none of this process's descriptors of the lock file
// (lock_descriptors.h), so it never holds the lock for a change of its parent.
//
// The lock file is looked at, made and opened in the registry's folder as the walk to it
// reached it (safefile/folder_walk.h), never again by its path. It stays beside the registry,
// empty, once made. Made by root in a user's folder, it is the user's: only a file this
// change created, with O_EXCL where nothing stood, is ever given away, so that a file of
// root's linked into the lock file's place meanwhile never becomes the user's. Only a regular
// file of at most kMaxLockFileBytes is ever opened at the lock path: what stands there is
// looked at first without opening it, then opened without following a link or waiting (on a
// pipe, or on a file another program holds a lease on), and looked at again through what was
// opened.
#pragma once

#include <QString>
#include <chrono>
#include <optional>

#include "descriptors/owned_descriptor.h"

namespace safefile {
class ReachedFolder;
}

namespace dayplate {

// How long a change waits for a live program that holds the lock. A change holds it for
// milliseconds, so this covers a long queue of them.
inline constexpr std::chrono::seconds kLockPatience{10};

// How many waits given up at their deadline may still wait in the kernel at once, each a
// thread of its own (see registry_lock.cpp). A lock held for ever would otherwise gather one
// for every change tried meanwhile: past this many, a change that finds the lock held fails
// at once, as it would after its patience.
inline constexpr int kMaxGivenUpLockWaits = 8;

// Why what stands at the lock path of the registry at `registryPath`, in `folder`, the
// registry's folder as reached, can be no lock file, found without opening it (a pipe would
// be waited on, a device read, a link followed elsewhere, a huge file read): empty when
// nothing is there yet or a regular file of at most kMaxLockFileBytes.
QString LockPlaceFailure(const safefile::ReachedFolder& folder, const QString& registryPath);

class RegistryLock {
 public:
  // The lock of the registry at `registryPath`, in `folder`, the registry's folder as
  // reached; nothing, with one line saying why, when what stands at the lock path is no lock
  // file, the lock file cannot be made or opened (in the system's words), or a live program
  // still holds the lock after `patience`.
  static std::optional<RegistryLock> Take(const safefile::ReachedFolder& folder, const QString& registryPath,
                                          QString* failure, std::chrono::milliseconds patience = kLockPatience);

  RegistryLock(RegistryLock&& other) noexcept;
  RegistryLock& operator=(RegistryLock&&) = delete;
  RegistryLock(const RegistryLock&) = delete;
  RegistryLock& operator=(const RegistryLock&) = delete;
  ~RegistryLock();

 private:
  explicit RegistryLock(descriptors::OwnedDescriptor descriptor);

  descriptors::OwnedDescriptor descriptor_;
};

}  // namespace dayplate
