// A save whose system call fails after its temporary file is made: a flush to the disk that
// fails (an I/O error), a close that reports a late write error (a network file system, a
// quota), the old file's permissions or owner that cannot be given, a write that takes no
// byte. Each must fail the save with one line that names the target in the system's words,
// leave the old file byte for byte, with its owner and permissions, and leave no temporary
// file. The call fails in a program of its own, save-one-file, started with a library in
// front that fails it for the files of the test's folder alone.
#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include "core/testing/child_process.h"
#include "core/testing/hang_guard.h"
#include "core/testing/ordinary_user.h"
#include "core/testing/preload.h"
#include "core/testing/skipped_case.h"
#include "safefile/testing/scratch_files.h"

namespace safefile {
namespace {

namespace testing = umbrane::testing;

struct CallCase {
  const char* call;
  int error;            // 0: a write that takes no byte and reports no error
  const char* phrase;   // what the line says of the target, before the system's words
  int reportedError;    // the system's words the line ends in
  bool needsAnOwner;    // the old file is another user's, so the save gives it an owner
};

// Saves `bytes` as `target` in a child started with the failing library in front. A save
// that never ends (one that retries a write taking no byte) is ended by the alarm the child
// keeps through its exec, and fails the case instead of hanging the test.
std::optional<testing::ChildOutcome> SaveWithAFailingCall(const CallCase& c, const QString& folder,
                                                          const QString& target, const char* bytes) {
  const std::string preload = testing::PreloadWith(FAILING_SAVE_CALLS_PRELOAD_PATH);
  const std::string error = std::to_string(c.error);
  const QByteArray folderPath = QFile::encodeName(folder);
  const QByteArray targetPath = QFile::encodeName(target);
  return testing::RunInChild([] { return true; },
                             [&] {
                               setenv("LD_PRELOAD", preload.c_str(), 1);
                               setenv("UMBRANE_FAILING_CALL", c.call, 1);
                               setenv("UMBRANE_FAILING_ERROR", error.c_str(), 1);
                               setenv("UMBRANE_FAILING_FOLDER", folderPath.constData(), 1);
                               alarm(static_cast<unsigned>(std::chrono::seconds(testing::kHangGuard).count()));
                               const char* const arguments[] = {SAVE_ONE_FILE_PATH, targetPath.constData(), bytes,
                                                                nullptr};
                               execv(SAVE_ONE_FILE_PATH, const_cast<char* const*>(arguments));
                               return 127;
                             });
}

TEST(SaveFileAtomically, AFailedCallAfterTheTemporaryFileIsMadeLeavesTheOldFileWhole) {
  const std::optional<testing::OrdinaryUser> user = testing::TakeOrdinaryUser();
  const CallCase cases[] = {
      {"fsync", EIO, "cannot be written", EIO, false},
      {"close", EDQUOT, "cannot be written", EDQUOT, false},
      {"close", EIO, "cannot be written", EIO, false},
      {"fchmod", EPERM, "cannot keep its permissions", EPERM, false},
      {"fchown", EPERM, "cannot keep its owner", EPERM, true},
      {"write", EIO, "cannot be written", EIO, false},
      {"write", 0, "cannot be written", ENOSPC, false},
  };
  for (const CallCase& c : cases) {
    const std::string what = std::string(c.call) + " failing with " + (c.error == 0 ? "no byte taken" : std::strerror(c.error));
    SCOPED_TRACE(what);
    if (c.needsAnOwner && (geteuid() != 0 || !user)) {
      testing::SkipCase(what, "only root's save gives a file another user's owner");
      continue;
    }
    QTemporaryDir folder;
    const QString target = folder.filePath("plan.dat");
    const QByteArray old(10000, 'o');
    ASSERT_NO_FATAL_FAILURE(testing::WriteFileBytes(target, old));
    const QByteArray targetPath = QFile::encodeName(target);
    ASSERT_EQ(chmod(targetPath.constData(), 0640), 0);
    if (c.needsAnOwner) {
      ASSERT_EQ(chown(targetPath.constData(), user->uid, user->gid), 0) << std::strerror(errno);
    }
    struct stat before {};
    ASSERT_EQ(stat(targetPath.constData(), &before), 0);

    const std::optional<testing::ChildOutcome> outcome = SaveWithAFailingCall(c, folder.path(), target, "new");
    ASSERT_TRUE(outcome.has_value()) << "no child process to save in";
    EXPECT_EQ(outcome->exitCode, 1) << "-1: the save was ended by a signal, or by the alarm after "
                                    << std::chrono::seconds(testing::kHangGuard).count() << " s";
    EXPECT_EQ(outcome->output, target.toStdString() + " " + c.phrase + " (" + std::strerror(c.reportedError) + ")");
    EXPECT_TRUE(testing::ReadFileBytes(target) == old) << "the old file is not as it was";
    EXPECT_EQ(testing::FolderEntries(folder.path()), QStringList{"plan.dat"});
    struct stat after {};
    ASSERT_EQ(stat(targetPath.constData(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino) << "the old file was replaced";
    EXPECT_EQ(after.st_uid, before.st_uid);
    EXPECT_EQ(after.st_mode, before.st_mode);
  }
}

}  // namespace
}  // namespace safefile
