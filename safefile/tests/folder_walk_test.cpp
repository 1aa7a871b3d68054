// The folders root makes on a user's behalf (the date picker's registry, registered with
// sudo for a user) and the files it makes in them: each is the user's, and only what the
// walk itself made is ever given away. A user who may write the folder can put anything
// under a name between root's mkdir and its next step.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <string>

#include "core/testing/child_process.h"
#include "core/testing/hang_guard.h"
#include "core/testing/ordinary_user.h"
#include "core/testing/preload.h"
#include "safefile/folder_walk.h"
#include "safefile/save_file_atomically.h"
#include "messagetext/name_in_message.h"
#include "safefile/testing/scratch_files.h"

namespace safefile {
namespace {

namespace testing = umbrane::testing;
using testing::FolderEntries;

constexpr char kNeedsRoot[] = "only root makes folders and files another user's";

struct stat StatusOf(const QString& path) {
  struct stat status {};
  EXPECT_EQ(lstat(QFile::encodeName(path).constData(), &status), 0) << path.toStdString();
  return status;
}

// Runs reach-one-folder on `folder`, with the link `swapIn` put in the place of the first
// folder it makes when one is given.
std::optional<testing::ChildOutcome> ReachInAProgramOfItsOwn(const QString& folder, const QString& swapIn) {
  const std::string preload = testing::PreloadWith(SWAPPED_FOLDER_PRELOAD_PATH);
  const QByteArray folderPath = QFile::encodeName(folder);
  const QByteArray swapPath = QFile::encodeName(swapIn);
  return testing::RunInChild([] { return true; }, [&] {
    setenv("LD_PRELOAD", preload.c_str(), 1);
    if (!swapIn.isEmpty()) setenv("UMBRANE_SWAP_IN", swapPath.constData(), 1);
    testing::EndAfterTheHangGuard();
    const char* const arguments[] = {REACH_ONE_FOLDER_PATH, folderPath.constData(), nullptr};
    execv(REACH_ONE_FOLDER_PATH, const_cast<char* const*>(arguments));
    return 127;
  });
}

// A user's own folder, and beside it a folder only root may enter: what root makes for the
// user in theirs is the user's, and a link the user puts in the place of a folder root has
// just made, leading to root's folder, is met as the user's link and refused: root's folder
// is never given to the user.
TEST(ReachFolder, RootMakesTheUsersFoldersAndGivesAwayNothingElse) {
  if (geteuid() != 0) GTEST_SKIP() << kNeedsRoot;
  const std::optional<testing::OrdinaryUser> user = testing::TakeOrdinaryUser();
  if (!user) GTEST_SKIP() << "no ordinary user to own the folder";
  for (const bool swapped : {false, true}) {
    SCOPED_TRACE(swapped ? "a link put in the place of the folder just made" : "nothing in the way");
    QTemporaryDir top;
    ASSERT_EQ(chmod(QFile::encodeName(top.path()).constData(), 0755), 0);
    ASSERT_TRUE(QDir(top.path()).mkdir("home"));
    ASSERT_TRUE(QDir(top.path()).mkdir("rootonly"));
    const QString home = top.filePath("home");
    const QString rootOnly = top.filePath("rootonly");
    ASSERT_TRUE(testing::GiveTo(*user, home.toStdString()));
    ASSERT_EQ(chmod(QFile::encodeName(rootOnly).constData(), 0700), 0);
    const QString swapIn = home + "/swap";
    if (swapped) {
      ASSERT_EQ(symlink(QFile::encodeName(rootOnly).constData(), QFile::encodeName(swapIn).constData()), 0);
      ASSERT_EQ(lchown(QFile::encodeName(swapIn).constData(), user->uid, user->gid), 0) << std::strerror(errno);
    }

    const std::optional<testing::ChildOutcome> outcome =
        ReachInAProgramOfItsOwn(home + "/made/deeper", swapped ? swapIn : QString());
    ASSERT_TRUE(outcome.has_value()) << "no child process to reach the folder in";
    if (swapped) {
      EXPECT_EQ(outcome->exitCode, 1);
      EXPECT_EQ(outcome->output, std::to_string(kAnotherUsersLink) + " the symbolic link " +
                                     messagetext::NameInMessage(home + "/made").toStdString() +
                                     " is another user's and is not followed");
    } else {
      EXPECT_EQ(outcome->exitCode, 0) << outcome->output;
      for (const QString& made : {home + "/made", home + "/made/deeper"}) {
        const struct stat status = StatusOf(made);
        EXPECT_TRUE(S_ISDIR(status.st_mode)) << made.toStdString();
        EXPECT_EQ(status.st_uid, user->uid) << made.toStdString();
        EXPECT_EQ(status.st_gid, user->gid) << made.toStdString();
      }
    }
    const struct stat rootsFolder = StatusOf(rootOnly);
    EXPECT_EQ(rootsFolder.st_uid, 0u) << "root's folder was given away";
    EXPECT_EQ(rootsFolder.st_gid, 0u);
    EXPECT_EQ(rootsFolder.st_mode & 07777, 0700u);
    EXPECT_EQ(FolderEntries(rootOnly), QStringList{}) << "a folder was made in root's";
  }
}

// A new file root makes in the user's folder is the user's; a name that holds anything
// already (here a hard link the user put there to a file of root's) is no new file: it is
// refused with EEXIST and root's file stays root's.
TEST(CreateFileIn, GivesAwayOnlyAFileItCreated) {
  if (geteuid() != 0) GTEST_SKIP() << kNeedsRoot;
  const std::optional<testing::OrdinaryUser> user = testing::TakeOrdinaryUser();
  if (!user) GTEST_SKIP() << "no ordinary user to own the folder";
  QTemporaryDir top;
  const QString home = top.filePath("home");
  ASSERT_TRUE(QDir(top.path()).mkdir("home"));
  ASSERT_TRUE(testing::GiveTo(*user, home.toStdString()));
  const QString rootsFile = top.filePath("roots.dat");
  ASSERT_NO_FATAL_FAILURE(testing::WriteFileBytes(rootsFile, "root's"));
  ASSERT_EQ(link(QFile::encodeName(rootsFile).constData(), QFile::encodeName(home + "/taken.lock").constData()), 0);

  SaveFailure failure;
  const std::optional<ReachedFolder> folder = ReachFolder(QFile::encodeName(home), &failure);
  ASSERT_TRUE(folder.has_value()) << failure.text.toStdString();
  const int made = CreateFileIn(*folder, "new.lock", O_RDWR, 0644, NewFileOwner::FolderOwner);
  ASSERT_GE(made, 0) << std::strerror(errno);
  close(made);
  EXPECT_EQ(StatusOf(home + "/new.lock").st_uid, user->uid);
  EXPECT_EQ(StatusOf(home + "/new.lock").st_gid, user->gid);

  errno = 0;
  EXPECT_EQ(CreateFileIn(*folder, "taken.lock", O_RDWR, 0644, NewFileOwner::FolderOwner), -1);
  EXPECT_EQ(errno, EEXIST);
  EXPECT_EQ(StatusOf(rootsFile).st_uid, 0u) << "root's file was given away";
}

// A part of the way that is not a folder, and a loop of links, each end the walk with its
// own line; nothing is made on the way.
TEST(ReachFolder, AWayThatLeadsNowhereIsRefusedWithWhy) {
  QTemporaryDir top;
  ASSERT_NO_FATAL_FAILURE(testing::WriteFileBytes(top.filePath("file"), "x"));
  ASSERT_EQ(symlink("loop", QFile::encodeName(top.filePath("loop")).constData()), 0);
  const QByteArray root = QFile::encodeName(top.path());
  const struct {
    const char* what;
    QByteArray path;
    int code;
    std::string line;
  } cases[] = {
      {"a file on the way", root + "/file/sub", ENOTDIR,
       "no file can be made in " + messagetext::NameInMessage(root + "/file/sub").toStdString() + " (" + std::strerror(ENOTDIR) + ")"},
      {"a loop of links", root + "/loop/sub", kLinkLoop,
       "the symbolic links of " + messagetext::NameInMessage(root + "/loop/sub").toStdString() +
           " cannot be followed (a loop, or too many)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    for (const MissingFolders missing : {MissingFolders::Refuse, MissingFolders::Make}) {
      SaveFailure failure;
      EXPECT_FALSE(ReachFolder(c.path, &failure, missing).has_value());
      EXPECT_EQ(failure.code, c.code);
      EXPECT_EQ(failure.text.toStdString(), c.line);
    }
  }
  EXPECT_EQ(FolderEntries(top.path()), (QStringList{"file", "loop"}));
}

// Once reached, the folder is the one every step of a save is made in, also when another
// folder takes its path meanwhile: the save, its temporary file and its rename all land in
// the folder reached, and the new folder under its old path gets nothing.
TEST(SaveFileAtomicallyIn, SavesInTheFolderReachedWhateverItsPathNowHolds) {
  QTemporaryDir top;
  ASSERT_TRUE(QDir(top.path()).mkdir("reached"));
  const QString reachedPath = top.filePath("reached");
  ASSERT_NO_FATAL_FAILURE(testing::WriteFileBytes(reachedPath + "/plan.dat", "old"));
  SaveFailure failure;
  const std::optional<ReachedFolder> folder = ReachFolder(QFile::encodeName(reachedPath), &failure);
  ASSERT_TRUE(folder.has_value()) << failure.text.toStdString();
  ASSERT_TRUE(QDir(top.path()).rename("reached", "moved"));
  ASSERT_TRUE(QDir(top.path()).mkdir("reached"));

  QString why;
  ASSERT_TRUE(SaveFileAtomicallyIn(*folder, "plan.dat", "new", &why)) << why.toStdString();
  EXPECT_EQ(testing::ReadFileBytes(top.filePath("moved/plan.dat")), "new");
  EXPECT_EQ(FolderEntries(top.filePath("moved")), QStringList{"plan.dat"});
  EXPECT_EQ(FolderEntries(reachedPath), QStringList{});
}

}  // namespace
}  // namespace safefile
