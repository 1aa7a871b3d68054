// A save whose system call fails after its temporary file is made: a flush to the disk that
// fails (an I/O error), a close that reports a late write error (a network file system, a
// quota), the old file's permissions, owner or access control list that cannot be given, a
// write that takes no byte. Each must fail the save with one line that names the target in
// the system's words, leave the old file byte for byte, with its owner and permissions, and
// leave no temporary file; so must an exception at such a step. The call fails in a program
// of its own, save-one-file, started with a library in front that fails it for the files of
// the test's folder alone.
#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/xattr.h>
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
#include "core/testing/skipped_case.h"
#include "safefile/testing/scratch_files.h"
#include "safefile/tests/access_list_values.h"
#include "safefile/tests/another_user.h"
#include "safefile/tests/save_in_a_program.h"

namespace safefile {
namespace {

namespace testing = umbrane::testing;

struct CallCase {
  const char* call;
  int error;            // 0: a write that takes no byte and reports no error
  const char* phrase;   // what the line says of the target, before the system's words
  int reportedError;    // the system's words the line ends in
  bool needsAnOwner;    // the old file is another user's, so the save gives it an owner
  // Whether the old file has an access control list, where the case is about one: a list
  // the new file is given, or none, and an inherited one the new file must lose.
  enum class List { kNotConcerned, kOne, kNone } list = List::kNotConcerned;
};

// Saves `bytes` as `target` with the call failing for the files of `folder`.
std::optional<testing::ChildOutcome> SaveWithAFailingCall(const CallCase& c, const QString& folder,
                                                          const QString& target, const char* bytes) {
  return testing::SaveInAProgramOfItsOwn(FAILING_SAVE_CALLS_PRELOAD_PATH,
                                         {{"UMBRANE_FAILING_CALL", c.call},
                                          {"UMBRANE_FAILING_ERROR", std::to_string(c.error)},
                                          {"UMBRANE_FAILING_FOLDER", QFile::encodeName(folder).toStdString()}},
                                         target, bytes);
}

TEST(SaveFileAtomically, AFailedCallAfterTheTemporaryFileIsMadeLeavesTheOldFileWhole) {
  const std::optional<testing::OrdinaryUser> user = testing::TakeOrdinaryUser();
  const CallCase cases[] = {
      {"fsync", EIO, "cannot be written", EIO, false},
      {"close", EDQUOT, "cannot be written", EDQUOT, false},
      {"close", EIO, "cannot be written", EIO, false},
      {"fchmod", EPERM, "cannot keep its permissions", EPERM, false},
      {"fchown", EPERM, "cannot keep its owner", EPERM, true},
      {"fsetxattr", EIO, "cannot keep its access control list", EIO, false, CallCase::List::kOne},
      {"fremovexattr", EIO, "cannot keep its access control list", EIO, false, CallCase::List::kNone},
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
    if (c.list != CallCase::List::kNotConcerned) {
      const int error =
          testing::GiveList(target, testing::kAccessListAttribute, testing::OneUserMayRead(testing::kStranger));
      if (testing::NoListsKept(error)) {
        testing::SkipCase(what, "the scratch folder's file system keeps no access control lists");
        continue;
      }
      ASSERT_EQ(error, 0) << std::strerror(error);
      if (c.list == CallCase::List::kNone) {
        ASSERT_EQ(removexattr(targetPath.constData(), testing::kAccessListAttribute), 0) << std::strerror(errno);
        // The folder's default list gives the new file one of its own, for the save to remove.
        ASSERT_EQ(testing::GiveList(folder.path(), testing::kDefaultListAttribute,
                                    testing::OneUserMayRead(testing::kStranger)),
                  0);
      }
    }
    struct stat before {};
    ASSERT_EQ(stat(targetPath.constData(), &before), 0);

    const std::optional<testing::ChildOutcome> outcome = SaveWithAFailingCall(c, folder.path(), target, "new");
    ASSERT_TRUE(outcome.has_value()) << "no child process to save in";
    EXPECT_EQ(outcome->exitCode, 1) << "-1: the save was ended by a signal, or by the alarm after "
                                    << std::chrono::seconds(testing::kHangGuard).count()
                                    << " s; 3: it asked again and again for a write that took no byte";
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

// Memory that runs out once the temporary file is made throws out of the save: the exception
// reaches the caller, and the save has removed its temporary file and closed every
// descriptor it opened on the way out, the old file byte for byte. The library in front
// throws from the chosen call as the save's own code would.
TEST(SaveFileAtomically, AnExceptionAfterTheTemporaryFileIsMadeLeavesNothingBehind) {
  for (const char* call : {"write", "fsync"}) {
    SCOPED_TRACE(call);
    QTemporaryDir folder;
    const QString target = folder.filePath("plan.dat");
    ASSERT_NO_FATAL_FAILURE(testing::WriteFileBytes(target, "old"));

    const std::optional<testing::ChildOutcome> outcome = testing::SaveInAProgramOfItsOwn(
        FAILING_SAVE_CALLS_PRELOAD_PATH,
        {{"UMBRANE_FAILING_CALL", call},
         {"UMBRANE_FAILING_FOLDER", QFile::encodeName(folder.path()).toStdString()},
         {"UMBRANE_FAILING_THROWS", "1"}},
        target, "new");
    ASSERT_TRUE(outcome.has_value()) << "no child process to save in";
    EXPECT_EQ(outcome->exitCode, 4) << "0: saved; 1: failed without the exception; -1: ended by a signal";
    EXPECT_EQ(outcome->output, "the save threw std::bad_alloc; descriptors it opened still open: 0");
    EXPECT_EQ(testing::ReadFileBytes(target), "old");
    EXPECT_EQ(testing::FolderEntries(folder.path()), QStringList{"plan.dat"}) << "the temporary file was left";
  }
}

}  // namespace
}  // namespace safefile
