#include "datepicker/registry/registry_lock.h"

#include "datepicker/registry/control_registry.h"
#include "datepicker/registry/lock_descriptors.h"
#include "datepicker/registry/walk_failure_reason.h"
#include "datepicker/registry/registry_lock_test_hooks.h"
#include "datepicker/registry/registry_lock_testing.h"
#include "datepicker/registry/stay_loaded.h"
#include "descriptors/owned_descriptor.h"
#include "safefile/folder_walk.h"
#include "messagetext/name_in_message.h"
#include "safefile/path_parts.h"

#include <QFile>
#include <cerrno>
#include <condition_variable>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <memory>
#include <mutex>
#include <new>
#include <optional>
#include <pthread.h>
#include <sys/stat.h>
#include <system_error>
#include <thread>
#include <unistd.h>
#include <utility>

namespace dayplate {

namespace {

using Clock = std::chrono::steady_clock;

QString SystemReason(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

// "the lock file PATH cannot be WHAT (the system's reason)". The caller reads errno into
// `error` before anything else is computed: spelling the name may change errno.
QString LockFileCannotBe(const QByteArray& lockPath, const QString& what, int error) {
  return QStringLiteral("the lock file %1 cannot be %2 (%3)")
      .arg(messagetext::NameInMessage(lockPath), what, SystemReason(error));
}

// Why a lock file with this status can be no lock file; empty for one.
QString PlaceFailure(const QByteArray& lockPath, const struct stat& status) {
  const QString name = messagetext::NameInMessage(lockPath);
  if (!S_ISREG(status.st_mode)) {
    return QStringLiteral("the lock file %1 is not a regular file; the registry is left as it is").arg(name);
  }
  if (status.st_size > kMaxLockFileBytes) {
    return QStringLiteral("the lock file %1 is larger than %2 bytes; the registry is left as it is")
        .arg(name, QString::number(kMaxLockFileBytes));
  }
  return QString();
}

bool SameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

struct flock WholeFileWriteLock() {
  struct flock lock {};
  lock.l_type = F_WRLCK;
  lock.l_whence = SEEK_SET;  // from the start to the end, however long the file grows
  return lock;
}

using LockCallHook = std::function<int(int descriptor, int command, struct flock* lock)>;

int LockCall(const LockCallHook& hooked, int descriptor, int command) {
  struct flock lock = WholeFileWriteLock();
  return hooked ? hooked(descriptor, command, &lock) : fcntl(descriptor, command, &lock);
}

// 0 when the lock is taken now, else why not (EAGAIN or EACCES while another holds it).
int TryLock(int descriptor) { return LockCall(LockTestHooks().lockCall, descriptor, F_OFD_SETLK) == 0 ? 0 : errno; }

// The kernel's wait for a lock has no time limit, and nothing but a signal ends it early: a
// library has no signal of its own to send. So the wait runs in a thread of its own, on a
// second descriptor of the same open lock file, and the change waits for that thread only
// until its deadline. A wait given up on is left to end by itself: when the holder lets go
// it takes the lock for a moment, closes its descriptor and ends, and the lock goes with
// the change's own descriptor, which the change closes as it gives up. (Cancelling the
// thread instead would unwind it from inside the system call, past code that expects to
// return.) The library stays loaded from then on, for the thread to return into.
struct LockWait {
  std::mutex mutex;
  std::condition_variable ended;
  bool done = false;
  int error = 0;
};

// The hook is the one set when the wait began: a test may set another while it waits.
void WaitInThread(const std::shared_ptr<LockWait>& wait, int descriptor, const LockCallHook& hooked) {
  int result;
  do {
    result = LockCall(hooked, descriptor, F_OFD_SETLKW);
  } while (result != 0 && errno == EINTR);
  const int error = result == 0 ? 0 : errno;
  {
    // Closed while the change cannot give the wait up, which marks the descriptor by its
    // number: a number closed is soon another file's.
    const std::lock_guard<std::mutex> guard(wait->mutex);
    // The lock, once taken, belongs to the open file, which the change's own descriptor
    // keeps open: closing this second one lets nothing go while the change holds the first.
    CloseLockDescriptor(descriptor);
    wait->done = true;
    wait->error = error;
  }
  wait->ended.notify_one();
}

// Starts the thread that waits on `waiting`; 0, or why it could not be started.
int StartWaitingThread(int waiting, std::shared_ptr<LockWait>* wait, std::optional<std::thread>* thread) {
  // The waiting thread takes none of the process's signals: each stays with the threads
  // that expect it.
  sigset_t all, before;
  sigfillset(&all);
  pthread_sigmask(SIG_SETMASK, &all, &before);
  int failure = 0;
  try {
    *wait = std::make_shared<LockWait>();
    thread->emplace(WaitInThread, *wait, waiting, LockTestHooks().lockCall);
  } catch (const std::system_error& error) {
    failure = error.code().value();
  } catch (const std::bad_alloc&) {
    failure = ENOMEM;
  }
  pthread_sigmask(SIG_SETMASK, &before, nullptr);
  return failure;
}

// 0 when the lock was taken by the deadline, ETIMEDOUT when a live program held it all
// along, else why the wait failed. ETIMEDOUT at once while kMaxGivenUpLockWaits waits given
// up on still wait.
int WaitForLock(int descriptor, Clock::time_point deadline) {
  if (Clock::now() >= deadline || WaitsGivenUp() >= kMaxGivenUpLockWaits) return ETIMEDOUT;
  const int waiting = OpenLockDescriptor([descriptor] { return fcntl(descriptor, F_DUPFD_CLOEXEC, 0); });
  if (waiting < 0) return errno;
  std::shared_ptr<LockWait> wait;
  std::optional<std::thread> thread;
  const int startFailure = StartWaitingThread(waiting, &wait, &thread);
  if (startFailure != 0) {
    CloseLockDescriptor(waiting);
    return startFailure;
  }
  std::unique_lock<std::mutex> guard(wait->mutex);
  if (wait->ended.wait_until(guard, deadline, [&wait] { return wait->done; })) {
    guard.unlock();
    thread->join();
    return wait->error;
  }
  MarkWaitGivenUp(waiting);
  guard.unlock();
  KeepThisLibraryLoaded();
  thread->detach();
  return ETIMEDOUT;
}

// Opens the lock file that is there, never making one, when it `existed` at the look: a file
// that went meanwhile sends the change back to look again. Else makes it where nothing stood,
// and only then gives it the folder's owner: what came there meanwhile (EEXIST) is never
// opened here, let alone given away.
int OpenLockFile(const safefile::ReachedFolder& folder, const QByteArray& name, bool existed) {
  return OpenLockDescriptor([&folder, &name, existed] {
    int descriptor;
    do {
      descriptor = existed ? openat(folder.Descriptor(), name.constData(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC)
                           : safefile::CreateFileIn(folder, name, O_RDWR | O_NONBLOCK, 0600,
                                                    safefile::NewFileOwner::FolderOwner);
    } while (descriptor < 0 && errno == EINTR);
    return descriptor;
  });
}

QByteArray LockNameOf(const QString& registryPath) { return safefile::NameOf(QFile::encodeName(LockPathOf(registryPath))); }

}  // namespace

RegistryLockTestHooks& LockTestHooks() {
  static RegistryLockTestHooks hooks;
  return hooks;
}

QString LockPathOf(const QString& registryPath) { return registryPath + QStringLiteral(".lock"); }

QString LockPlaceFailure(const safefile::ReachedFolder& folder, const QString& registryPath) {
  struct stat status {};
  if (fstatat(folder.Descriptor(), LockNameOf(registryPath).constData(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
    return QString();
  }
  return PlaceFailure(QFile::encodeName(LockPathOf(registryPath)), status);
}

std::optional<RegistryLock> TakeLockOfRegistryAt(const QString& registryPath, QString* failure,
                                                 std::chrono::milliseconds patience) {
  safefile::SaveFailure unreached;
  const std::optional<safefile::ReachedFolder> folder =
      safefile::ReachFolder(safefile::FolderOf(QFile::encodeName(registryPath)), &unreached);
  if (!folder) {
    *failure = QStringLiteral("the lock file %1 cannot be opened (%2)")
                   .arg(messagetext::NameInMessage(LockPathOf(registryPath)), WhyTheWalkFailed(unreached));
    return std::nullopt;
  }
  return RegistryLock::Take(*folder, registryPath, failure, patience);
}

std::optional<RegistryLock> RegistryLock::Take(const safefile::ReachedFolder& folder, const QString& registryPath,
                                               QString* failure, std::chrono::milliseconds patience) {
  const QByteArray lockPath = QFile::encodeName(LockPathOf(registryPath));
  const QByteArray lockName = LockNameOf(registryPath);
  const int at = folder.Descriptor();
  const Clock::time_point deadline = Clock::now() + patience;
  const QString heldElsewhere =
      QStringLiteral("%1 is locked by another program").arg(messagetext::NameInMessage(registryPath));
  for (bool first = true;; first = false) {
    // The lock file was replaced, made or removed between a look and an open, or while this
    // change waited: rounds without end are a lock kept from this change all along.
    if (!first && Clock::now() >= deadline) {
      *failure = heldElsewhere;
      return std::nullopt;
    }
    struct stat seen {};
    const bool existed = fstatat(at, lockName.constData(), &seen, AT_SYMLINK_NOFOLLOW) == 0;
    if (!existed && errno != ENOENT) {
      const int error = errno;
      *failure = LockFileCannotBe(lockPath, QStringLiteral("opened"), error);
      return std::nullopt;
    }
    if (existed) {
      *failure = PlaceFailure(lockPath, seen);
      if (!failure->isEmpty()) return std::nullopt;
    }
    if (const auto& hook = LockTestHooks().betweenLookAndOpen) hook(lockPath);
    RegistryLock lock(descriptors::OwnedDescriptor(OpenLockFile(folder, lockName, existed)));
    const int descriptor = lock.descriptor_.Get();  // closed with `lock` on every way out below
    if (descriptor < 0) {
      const int error = errno;
      // What was looked at is no longer so: something came where nothing stood, or what stood
      // there went. Looked at again, as anything found there is.
      if (error == (existed ? ENOENT : EEXIST)) continue;
      *failure = LockFileCannotBe(lockPath, existed ? QStringLiteral("opened") : QStringLiteral("created"), error);
      return std::nullopt;
    }
    struct stat opened {};
    if (fstat(descriptor, &opened) != 0) {
      const int error = errno;
      *failure = LockFileCannotBe(lockPath, QStringLiteral("opened"), error);
      return std::nullopt;
    }
    *failure = PlaceFailure(lockPath, opened);
    if (!failure->isEmpty()) return std::nullopt;
    if (existed && !SameFile(seen, opened)) continue;
    int error = TryLock(descriptor);
    if (error == EAGAIN || error == EACCES) error = WaitForLock(descriptor, deadline);
    if (error == ETIMEDOUT) {
      *failure = heldElsewhere;
      return std::nullopt;
    }
    if (error != 0) {
      *failure = LockFileCannotBe(lockPath, QStringLiteral("locked"), error);
      return std::nullopt;
    }
    if (const auto& hook = LockTestHooks().afterLockTaken) hook(lockPath);
    // The lock file was removed or replaced while this change waited (by hand, or by a
    // program that judged it stale): the lock of a file no longer at the path keeps nobody
    // out, so the lock is taken anew at the path.
    struct stat now {};
    if (fstatat(at, lockName.constData(), &now, AT_SYMLINK_NOFOLLOW) == 0 && SameFile(now, opened)) {
      return std::optional<RegistryLock>(std::move(lock));
    }
  }
}

RegistryLock::RegistryLock(descriptors::OwnedDescriptor descriptor) : descriptor_(std::move(descriptor)) {}

RegistryLock::RegistryLock(RegistryLock&& other) noexcept = default;

// Closed through the list of the lock's descriptors, which a fork reads. The lock file
// stays: the changes waiting on it are woken in the kernel as the lock is let go. Removed,
// it would send each of them back to open the next one, behind the change that let go,
// which in a program changing the registry again at once would win every time.
RegistryLock::~RegistryLock() {
  if (descriptor_.IsOpen()) CloseLockDescriptor(descriptor_.Release());
}

}  // namespace dayplate
