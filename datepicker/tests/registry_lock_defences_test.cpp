// Each defence of taking the registry's lock against what another program may do at the
// same moment, reached where that program would act: through the lock's test hooks, which
// swap the lock file between the look at it and its open, replace it once its lock is taken,
// or fail the system's lock call; through a lease another program holds on the lock file;
// through a folder that may not be searched.
#include "datepicker/registry/control_registry.h"
#include "datepicker/registry/registry_lock_testing.h"
#include "datepicker/registry/registry_lock_test_hooks.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>
#include <optional>
#include <string>

#include "core/testing/child_process.h"
#include "core/testing/file_kind.h"
#include "core/testing/hang_guard.h"
#include "core/testing/ordinary_user.h"
#include "safefile/testing/scratch_files.h"

namespace dayplate {
namespace {

using umbrane::testing::ReadFileBytes;
using umbrane::testing::WriteFileBytes;

const QByteArray kOtherControl = "Other.Control\\CLSID={00000000-0000-0000-0000-000000000001}\n";
const QList<RegistryRecord> kOurRecords = {{"Dayplate.CalencerOCX\\CLSID", "{3F7B9C21-5D84-4E6A-A1C3-8B2E6F40D915}"}};

// A registry with another control's record in a fresh folder; the hooks are cleared after
// each test.
class RegistryLockDefenceTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder_.isValid());
    WriteFileBytes(path_, kOtherControl);
  }
  void TearDown() override { LockTestHooks() = RegistryLockTestHooks(); }

  QTemporaryDir folder_;
  QString path_ = folder_.filePath("registry.txt");
  QByteArray lockPath_ = QFile::encodeName(path_ + ".lock");
  ControlRegistryFile registry_{path_};
};

// A link put where no lock file stood yet, between the look that found nothing and the open
// that makes the lock file, is not followed: the open would make the file the link points
// to, wherever that is (a file of root's choosing, for a change run as root). The change
// looks again, finds the link, fails saying why, and the link and the registry stay as they
// were.
TEST_F(RegistryLockDefenceTest, ALinkPutInTheLockFilesPlaceBeforeItsOpenIsNeverFollowed) {
  const QByteArray target = QFile::encodeName(folder_.filePath("chosen-by-another"));
  LockTestHooks().betweenLookAndOpen = [&target](const QByteArray& lockPath) {
    if (umbrane::testing::KindOf(lockPath.toStdString()) == "nothing") symlink(target.constData(), lockPath.constData());
  };
  QString failure;
  EXPECT_FALSE(registry_.SetRecords(kOurRecords, &failure));
  EXPECT_EQ(failure.toStdString(),
            "the lock file " + lockPath_.toStdString() + " is not a regular file; the registry is left as it is");
  EXPECT_EQ(umbrane::testing::KindOf(target.toStdString()), "nothing") << "the link was followed";
  EXPECT_EQ(umbrane::testing::LinkTarget(lockPath_.toStdString()), target.toStdString());
  EXPECT_EQ(ReadFileBytes(path_), kOtherControl);
}

// Root's change in a user's folder gives the lock file to the folder's owner only when it
// created that file itself. A hard link the user puts at the lock path between the look
// that found nothing and the open (here to a file of root's in the same file system) is no
// lock file root made: the change looks again, takes the lock of what is there as of any
// lock file found, and the file of root's keeps its owner and its bytes.
TEST_F(RegistryLockDefenceTest, AHardLinkPutAtTheLockPathBeforeItsOpenIsNeverGivenAway) {
  if (geteuid() != 0) GTEST_SKIP() << "only root gives what it makes to the folder's owner";
  const std::optional<umbrane::testing::OrdinaryUser> user = umbrane::testing::TakeOrdinaryUser();
  if (!user) GTEST_SKIP() << "no ordinary user whose folder root would change";
  const QString usersFolder = folder_.filePath("users");
  ASSERT_TRUE(QDir().mkdir(usersFolder));
  ASSERT_TRUE(umbrane::testing::GiveTo(*user, usersFolder.toStdString()));
  const QString rootsFile = folder_.filePath("roots-file");
  WriteFileBytes(rootsFile, "root's own\n");
  const QByteArray rootsFileBytes = QFile::encodeName(rootsFile);
  LockTestHooks().betweenLookAndOpen = [&rootsFileBytes](const QByteArray& lockPath) {
    if (umbrane::testing::KindOf(lockPath.toStdString()) == "nothing") link(rootsFileBytes.constData(), lockPath.constData());
  };
  const ControlRegistryFile registry(usersFolder + "/registry.txt");
  QString failure;
  EXPECT_TRUE(registry.SetRecords(kOurRecords, &failure)) << failure.toStdString();
  struct stat status {};
  ASSERT_EQ(stat(rootsFileBytes.constData(), &status), 0);
  EXPECT_EQ(status.st_nlink, 2u) << "the link was not put at the lock path";
  EXPECT_EQ(status.st_uid, 0u) << "root's file was given to the folder's owner";
  EXPECT_EQ(status.st_gid, 0u) << "root's file was given to the folder's owner";
  EXPECT_EQ(ReadFileBytes(rootsFile), "root's own\n");
}

// The lock file replaced by another once its lock is taken (by hand, or by a program that
// judged the lock stale): the lock of a file no longer at the path would keep nobody out, so
// the change takes the lock of the file that is there now, and holds it while it lives.
TEST_F(RegistryLockDefenceTest, ALockFileReplacedOnceLockedIsLockedAnewAtItsPath) {
  int replaced = 0;
  LockTestHooks().afterLockTaken = [this, &replaced](const QByteArray&) {
    if (replaced++ > 0) return;
    const QString replacement = folder_.filePath("replacement.lock");
    WriteFileBytes(replacement, "");
    ASSERT_EQ(rename(QFile::encodeName(replacement).constData(), lockPath_.constData()), 0);
  };
  QString failure;
  const std::optional<RegistryLock> lock = TakeLockOfRegistryAt(path_, &failure);
  ASSERT_TRUE(lock.has_value()) << failure.toStdString();
  EXPECT_EQ(replaced, 2) << "the lock was taken again after the replacement";
  // Another open of the file at the path (another program's, as far as the lock knows) finds
  // it locked.
  const int other = open(lockPath_.constData(), O_RDWR | O_CLOEXEC);
  ASSERT_GE(other, 0);
  struct flock probe {};
  probe.l_type = F_WRLCK;
  probe.l_whence = SEEK_SET;
  ASSERT_EQ(fcntl(other, F_OFD_GETLK, &probe), 0);
  close(other);
  EXPECT_EQ(probe.l_type, F_WRLCK) << "the file at the lock's path is not locked";
}

// A lock call that fails for another reason than a holder (here ENOLCK: no locks available,
// as a network file system may answer), at once or while waiting, is no lock: the change
// fails saying why and leaves the registry as it was.
TEST_F(RegistryLockDefenceTest, ALockCallThatFailsIsNoLock) {
  struct Case {
    const char* what;
    std::function<int(int command)> fail;
  };
  const Case cases[] = {
      {"the lock call", [](int) { return ENOLCK; }},
      {"the wait for the lock", [](int command) { return command == F_OFD_SETLK ? EAGAIN : ENOLCK; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LockTestHooks().lockCall = [&c](int, int command, struct flock*) {
      errno = c.fail(command);
      return -1;
    };
    QString failure;
    EXPECT_FALSE(registry_.SetRecords(kOurRecords, &failure));
    EXPECT_EQ(failure.toStdString(),
              "the lock file " + lockPath_.toStdString() + " cannot be locked (No locks available)");
    EXPECT_EQ(ReadFileBytes(path_), kOtherControl);
  }
}

// Another program holding a lease on the lock file, which an open for writing would wait on
// (until the program let go, or the system broke the lease after most of a minute): the
// change does not wait, but fails at once saying why. The program lets go as soon as it is
// told that someone opens the file, so a change that waited would take the lock and go
// ahead.
TEST_F(RegistryLockDefenceTest, ALockFileAnotherProgramHoldsALeaseOnIsNotWaitedOn) {
  WriteFileBytes(QFile::decodeName(lockPath_), "");
  int ready[2];
  ASSERT_EQ(pipe2(ready, O_CLOEXEC), 0);
  std::fflush(nullptr);
  const pid_t holder = fork();
  if (holder == 0) {
    umbrane::testing::EndAfterTheHangGuard();
    close(ready[0]);
    sigset_t told;
    sigemptyset(&told);
    sigaddset(&told, SIGIO);
    sigprocmask(SIG_BLOCK, &told, nullptr);
    const int leased = open(lockPath_.constData(), O_RDONLY | O_CLOEXEC);
    const int error = leased >= 0 && fcntl(leased, F_SETLEASE, F_RDLCK) == 0 ? 0 : errno;
    if (write(ready[1], &error, sizeof error) != sizeof error) _exit(1);
    if (error != 0) _exit(0);
    int signal = 0;
    sigwait(&told, &signal);
    fcntl(leased, F_SETLEASE, F_UNLCK);
    _exit(0);
  }
  close(ready[1]);
  ASSERT_GT(holder, 0);
  int leaseFailure = -1;
  const bool told = read(ready[0], &leaseFailure, sizeof leaseFailure) == sizeof leaseFailure;
  close(ready[0]);
  if (!told || leaseFailure != 0) {
    kill(holder, SIGKILL);
    waitpid(holder, nullptr, 0);
    GTEST_SKIP() << "no lease can be taken here: " << (told ? std::strerror(leaseFailure) : "the holder ended");
  }
  QString failure;
  const bool changed = registry_.SetRecords(kOurRecords, &failure);
  kill(holder, SIGIO);  // a holder never told, were the open not to tell it, lets go now
  ASSERT_EQ(waitpid(holder, nullptr, 0), holder);
  EXPECT_FALSE(changed) << "the change waited for the lease";
  EXPECT_EQ(failure.toStdString(),
            "the lock file " + lockPath_.toStdString() + " cannot be opened (Resource temporarily unavailable)");
  EXPECT_EQ(ReadFileBytes(path_), kOtherControl);
}

// A lock file that cannot even be looked at (its folder may not be searched) is not taken for
// one that is not there: the change says it cannot be opened, which is all it knows, rather
// than that it cannot be made. Run as an ordinary user: root may search any folder.
TEST_F(RegistryLockDefenceTest, ALockFileThatCannotBeLookedAtIsNotTakenForAMissingOne) {
  const std::optional<umbrane::testing::OrdinaryUser> user = umbrane::testing::TakeOrdinaryUser();
  if (!user) GTEST_SKIP() << "no ordinary user to run the change as";
  for (const QString& path : {folder_.path(), path_}) {
    ASSERT_TRUE(umbrane::testing::GiveTo(*user, path.toStdString()));
  }
  const QByteArray folder = QFile::encodeName(folder_.path());
  ASSERT_EQ(chmod(folder.constData(), 0600), 0);
  const std::optional<umbrane::testing::ChildOutcome> outcome = umbrane::testing::RunAs(*user, [this] {
    QString failure;
    const bool changed = registry_.SetRecords(kOurRecords, &failure);
    std::fputs(failure.toUtf8().constData(), stdout);
    return changed ? 1 : 0;
  });
  chmod(folder.constData(), 0700);  // so the scratch folder can be removed
  ASSERT_TRUE(outcome.has_value()) << "the change could not be run as an ordinary user";
  EXPECT_EQ(outcome->exitCode, 0);
  EXPECT_EQ(outcome->output, "the lock file " + lockPath_.toStdString() + " cannot be opened (Permission denied)");
  EXPECT_EQ(ReadFileBytes(path_), kOtherControl);
}

}  // namespace
}  // namespace dayplate
