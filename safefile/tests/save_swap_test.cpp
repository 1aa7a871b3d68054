// What the target's name holds, changed under a save at the step that matters: right after
// the check (the save has made its temporary file and is about to take the old file's
// rights) and right before the rename (its bytes are written). Another save of the same file
// renaming its own in meanwhile is no failure; anything else put there is refused and stays
// as it was put: a file of another owner, group or permissions would lend the new file
// rights the checked file never had (root's private bytes in another user's file), and a
// pipe would be taken away from every program that uses it. The change is made by a library
// in front of save-one-file, at the step itself, every time.
#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <ostream>
#include <string>

#include "core/testing/file_kind.h"
#include "safefile/testing/scratch_files.h"
#include "safefile/tests/another_user.h"
#include "safefile/tests/save_in_a_program.h"

namespace safefile {
namespace {

namespace testing = umbrane::testing;

enum class Step { kAfterTheCheck, kBeforeTheRename };
enum class Outcome { kSaved, kReplacedWhileSaved, kNotARegularFile };

struct SwapCase {
  const char* label;  // the case's name in test listings
  Step step;
  bool pipe;              // a named pipe is put there, else a regular file
  bool anotherOwner;      // the file put there is another user's
  bool anotherGroup;      // of another group
  mode_t mode;            // its permissions; the old file's are 0600
  Outcome outcome;
};

void PrintTo(const SwapCase& c, std::ostream* out) { *out << c.label; }

class SaveWhileTheNameChanges : public ::testing::TestWithParam<SwapCase> {};

TEST_P(SaveWhileTheNameChanges, TakesOnlyWhatItCheckedOrAnotherSavesFile) {
  const SwapCase& c = GetParam();
  if ((c.anotherOwner || c.anotherGroup) && geteuid() != 0) {
    GTEST_SKIP() << "only root can make a file of another user or group";
  }
  QTemporaryDir folder;
  const QString target = folder.filePath("plan.dat");
  const QString swapIn = folder.filePath("swap");
  const QByteArray swapInPath = QFile::encodeName(swapIn);
  ASSERT_NO_FATAL_FAILURE(testing::WriteFileBytes(target, "old"));
  ASSERT_EQ(chmod(QFile::encodeName(target).constData(), 0600), 0);
  if (c.pipe) {
    ASSERT_EQ(mkfifo(swapInPath.constData(), c.mode), 0) << std::strerror(errno);
  } else {
    ASSERT_NO_FATAL_FAILURE(testing::WriteFileBytes(swapIn, "put there"));
  }
  struct stat old {};
  ASSERT_EQ(stat(QFile::encodeName(target).constData(), &old), 0);
  ASSERT_EQ(chown(swapInPath.constData(), c.anotherOwner ? testing::kStranger : old.st_uid,
                  c.anotherGroup ? testing::kStranger : old.st_gid),
            0)
      << std::strerror(errno);
  ASSERT_EQ(chmod(swapInPath.constData(), c.mode), 0);
  struct stat put {};
  ASSERT_EQ(lstat(swapInPath.constData(), &put), 0);

  const std::optional<testing::ChildOutcome> outcome = testing::SaveInAProgramOfItsOwn(
      SWAPPED_NAME_PRELOAD_PATH,
      {{"UMBRANE_SWAP_IN", swapInPath.toStdString()},
       {"UMBRANE_SWAP_AT", QFile::encodeName(target).toStdString()},
       {"UMBRANE_SWAP_WHEN", c.step == Step::kAfterTheCheck ? "made" : "flushed"}},
      target, "new");
  ASSERT_TRUE(outcome.has_value()) << "no child process to save in";
  EXPECT_EQ(testing::FolderEntries(folder.path()), QStringList{"plan.dat"}) << "the name was not changed, or the "
                                                                                  "temporary file was left";
  struct stat after {};
  ASSERT_EQ(lstat(QFile::encodeName(target).constData(), &after), 0);
  switch (c.outcome) {
    case Outcome::kSaved:
      EXPECT_EQ(outcome->exitCode, 0);
      EXPECT_EQ(outcome->output, "") << "a save that succeeded left a failure";
      EXPECT_EQ(testing::ReadFileBytes(target), "new");
      EXPECT_EQ(after.st_mode & 07777, 0600u);
      EXPECT_EQ(after.st_uid, old.st_uid);
      EXPECT_EQ(after.st_gid, old.st_gid);
      return;
    case Outcome::kReplacedWhileSaved:
      EXPECT_EQ(outcome->exitCode, 1);
      EXPECT_EQ(outcome->output, target.toStdString() + " was replaced while it was saved");
      EXPECT_EQ(testing::ReadFileBytes(target), "put there");
      break;
    case Outcome::kNotARegularFile:
      EXPECT_EQ(outcome->exitCode, 1);
      EXPECT_EQ(outcome->output, target.toStdString() + " is not a regular file");
      EXPECT_EQ(testing::KindOf(target.toStdString()), "named pipe");
      break;
  }
  // What was put there stays as it was put.
  EXPECT_EQ(after.st_ino, put.st_ino);
  EXPECT_EQ(after.st_uid, put.st_uid);
  EXPECT_EQ(after.st_gid, put.st_gid);
  EXPECT_EQ(after.st_mode, put.st_mode);
}

INSTANTIATE_TEST_SUITE_P(
    SaveFileAtomically, SaveWhileTheNameChanges,
    ::testing::Values(
        SwapCase{"AnotherSavesFileAfterTheCheck", Step::kAfterTheCheck, false, false, false, 0600, Outcome::kSaved},
        SwapCase{"AnotherUsersFileAfterTheCheck", Step::kAfterTheCheck, false, true, false, 0600,
                 Outcome::kReplacedWhileSaved},
        SwapCase{"AFileOfAnotherGroupAfterTheCheck", Step::kAfterTheCheck, false, false, true, 0600,
                 Outcome::kReplacedWhileSaved},
        SwapCase{"AFileOthersMayReadAfterTheCheck", Step::kAfterTheCheck, false, false, false, 0644,
                 Outcome::kReplacedWhileSaved},
        SwapCase{"AnotherSavesFileBeforeTheRename", Step::kBeforeTheRename, false, false, false, 0600,
                 Outcome::kSaved},
        SwapCase{"APipeBeforeTheRename", Step::kBeforeTheRename, true, false, false, 0600, Outcome::kNotARegularFile}),
    ::testing::PrintToStringParamName());

}  // namespace
}  // namespace safefile
