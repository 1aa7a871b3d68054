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
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>
#include <optional>
#include <string>

#include "core/testing/child_process.h"
#include "core/testing/hang_guard.h"
#include "core/testing/ordinary_user.h"
#include "core/testing/preload.h"
#include "safefile/tests/root_without_other_identities.h"
#include "safefile/folder_walk.h"
#include "safefile/link_rule.h"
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

// Runs reach-one-folder on `folder`, with `swapIn` (a link, or a folder) put in the place of
// the first folder it makes when one is given, after `setUp` has run in its process.
std::optional<testing::ChildOutcome> ReachInAProgramOfItsOwn(
    const QString& folder, const QString& swapIn, const std::function<bool()>& setUp = [] { return true; }) {
  const std::string preload = testing::PreloadWith(SWAPPED_FOLDER_PRELOAD_PATH);
  const QByteArray folderPath = QFile::encodeName(folder);
  const QByteArray swapPath = QFile::encodeName(swapIn);
  return testing::RunInChild(setUp, [&] {
    setenv("LD_PRELOAD", preload.c_str(), 1);
    if (!swapIn.isEmpty()) setenv("UMBRANE_SWAP_IN", swapPath.constData(), 1);
    testing::EndAfterTheHangGuard();
    const char* const arguments[] = {REACH_ONE_FOLDER_PATH, folderPath.constData(), nullptr};
    execv(REACH_ONE_FOLDER_PATH, const_cast<char* const*>(arguments));
    return 127;
  });
}

// A scratch folder holding a user's own folder, "home", and beside it a folder only root may
// enter, "rootonly".
class RootInAUsersFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    if (geteuid() != 0) GTEST_SKIP() << kNeedsRoot;
    const std::optional<testing::OrdinaryUser> user = testing::TakeOrdinaryUser();
    if (!user) GTEST_SKIP() << "no ordinary user to own the folder";
    user_ = *user;
    ASSERT_TRUE(top_.isValid());
    ASSERT_EQ(chmod(QFile::encodeName(top_.path()).constData(), 0755), 0);
    ASSERT_TRUE(QDir(top_.path()).mkdir("home"));
    ASSERT_TRUE(QDir(top_.path()).mkdir("rootonly"));
    ASSERT_TRUE(testing::GiveTo(user_, home_.toStdString()));
    ASSERT_EQ(chmod(QFile::encodeName(rootOnly_).constData(), 0700), 0);
  }

  QTemporaryDir top_;
  testing::OrdinaryUser user_{};
  const QString home_ = top_.filePath("home");
  const QString rootOnly_ = top_.filePath("rootonly");
};

// What root makes for the user in the user's folder is the user's. Between root's mkdir and
// its open of the folder made, the user, who may write the folder it is made in, can put
// anything under the name: a link of hers to root's folder is met as her link and refused;
// a folder of root's that she had in her folder (one an earlier sudo left, say), exchanged
// for the new one, is walked into as it is found. Either way nothing of root's is given to
// her, and nothing is made in root's folder.
TEST_F(RootInAUsersFolder, RootMakesTheUsersFoldersAndGivesAwayNothingElse) {
  enum class SwapIn { kNothing, kUsersLinkToRootsFolder, kRootsFolder };
  for (const SwapIn swap : {SwapIn::kNothing, SwapIn::kUsersLinkToRootsFolder, SwapIn::kRootsFolder}) {
    SCOPED_TRACE(swap == SwapIn::kNothing                 ? "nothing in the way"
                 : swap == SwapIn::kUsersLinkToRootsFolder ? "the user's link put in the place of the folder just made"
                                                           : "a folder of root's put in the place of the folder just made");
    const QString made = home_ + "/made" + QString::number(static_cast<int>(swap));
    const QString swapIn = home_ + "/swap";
    if (swap == SwapIn::kUsersLinkToRootsFolder) {
      ASSERT_EQ(symlink(QFile::encodeName(rootOnly_).constData(), QFile::encodeName(swapIn).constData()), 0);
      ASSERT_EQ(lchown(QFile::encodeName(swapIn).constData(), user_.uid, user_.gid), 0) << std::strerror(errno);
    }
    if (swap == SwapIn::kRootsFolder) {
      ASSERT_TRUE(QDir(home_).mkdir("swap"));
      ASSERT_EQ(chmod(QFile::encodeName(swapIn).constData(), 0700), 0);
      ASSERT_NO_FATAL_FAILURE(testing::WriteFileBytes(swapIn + "/secret", "root's"));
    }

    // A folder swapped in is walked into, so the way ends there: a deeper part would be made
    // in it as root's, the folder's owner.
    const QString reached = swap == SwapIn::kRootsFolder ? made : made + "/deeper";
    const std::optional<testing::ChildOutcome> outcome =
        ReachInAProgramOfItsOwn(reached, swap == SwapIn::kNothing ? QString() : swapIn);
    ASSERT_TRUE(outcome.has_value()) << "no child process to reach the folder in";
    switch (swap) {
      case SwapIn::kNothing:
        EXPECT_EQ(outcome->exitCode, 0) << outcome->output;
        for (const QString& folder : {made, made + "/deeper"}) {
          const struct stat status = StatusOf(folder);
          EXPECT_TRUE(S_ISDIR(status.st_mode)) << folder.toStdString();
          EXPECT_EQ(status.st_uid, user_.uid) << folder.toStdString();
          EXPECT_EQ(status.st_gid, user_.gid) << folder.toStdString();
        }
        break;
      case SwapIn::kUsersLinkToRootsFolder:
        EXPECT_EQ(outcome->exitCode, 1);
        EXPECT_EQ(outcome->output, std::to_string(kAnotherUsersLink) + " the symbolic link " +
                                       messagetext::NameInMessage(made).toStdString() +
                                       " is another user's and is not followed");
        break;
      case SwapIn::kRootsFolder: {
        EXPECT_EQ(outcome->exitCode, 0) << outcome->output;
        const struct stat swapped = StatusOf(made);
        EXPECT_EQ(swapped.st_uid, 0u) << "root's folder was given away";
        EXPECT_EQ(swapped.st_gid, 0u);
        EXPECT_EQ(swapped.st_mode & 07777, 0700u);
        EXPECT_EQ(StatusOf(made + "/secret").st_uid, 0u);
        EXPECT_EQ(FolderEntries(made), QStringList{"secret"});
        break;
      }
    }
    const struct stat rootsFolder = StatusOf(rootOnly_);
    EXPECT_EQ(rootsFolder.st_uid, 0u) << "root's folder was given away";
    EXPECT_EQ(rootsFolder.st_gid, 0u);
    EXPECT_EQ(rootsFolder.st_mode & 07777, 0700u);
    EXPECT_EQ(FolderEntries(rootOnly_), QStringList{}) << "a folder was made in root's";
    if (swap == SwapIn::kUsersLinkToRootsFolder) {
      ASSERT_EQ(unlink(QFile::encodeName(made).constData()), 0);
    }
  }
}

// Root that may not act as the user (a container that gave it no right to) makes nothing in
// the user's folder: a folder it made as root would stay root's there, and the user's own
// next change, which makes its files in it, would fail. The walk says why in the system's
// words and leaves the user's folder as it was.
TEST_F(RootInAUsersFolder, RootThatCannotActAsTheUserMakesNothingInTheirFolder) {
  if (!testing::RunInChild(testing::WithoutTheRightToActAsAnotherUser, [] { return 0; })) {
    GTEST_SKIP() << "root here may not give up its right to act as another user";
  }
  const QString reached = home_ + "/made/deeper";
  const std::optional<testing::ChildOutcome> outcome =
      ReachInAProgramOfItsOwn(reached, QString(), testing::WithoutTheRightToActAsAnotherUser);
  ASSERT_TRUE(outcome.has_value()) << "no child process to reach the folder in";
  EXPECT_EQ(outcome->exitCode, 1);
  EXPECT_EQ(outcome->output, std::to_string(EPERM) + " no file can be made in " +
                                 messagetext::NameInMessage(reached).toStdString() + " (" + std::strerror(EPERM) + ")");
  EXPECT_EQ(FolderEntries(home_), QStringList{});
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

// Far more processor time than a walk of any way of this test takes, even under a sanitizer
// on a busy machine, which slows the walk but does not count other programs' time; a walk
// that followed links without end would spend it within seconds.
constexpr rlim_t kWalkProcessorSeconds = 5;

// Reaches `path` from the folder `from` in a child process whose processor time is bounded,
// so a walk that never ends fails the test instead of hanging it; the child prints "reached",
// or the failure's code and line.
std::optional<testing::ChildOutcome> ReachInABoundedChild(const QString& from, const QByteArray& path,
                                                          MissingFolders missing) {
  const QByteArray folder = QFile::encodeName(from);
  return testing::RunInChild(
      [&folder] {
        testing::EndAfterTheHangGuard();
        const rlimit processorTime{kWalkProcessorSeconds, kWalkProcessorSeconds + 1};
        return setrlimit(RLIMIT_CPU, &processorTime) == 0 && chdir(folder.constData()) == 0;
      },
      [&path, missing] {
        SaveFailure failure;
        const bool reached = ReachFolder(path, &failure, missing).has_value();
        std::fputs(reached ? "reached" : (QByteArray::number(failure.code) + ' ' + failure.text.toUtf8()).constData(),
                   stdout);
        return 0;
      });
}

// `count` links, `name`1 to `name`COUNT, each leading to the next and the last to `to`.
void MakeChainOfLinks(const QString& folder, const QString& name, int count, const QString& to) {
  for (int link = 1; link <= count; ++link) {
    const QString next = link < count ? name + QString::number(link + 1) : to;
    ASSERT_EQ(symlink(QFile::encodeName(next).constData(),
                      QFile::encodeName(folder + '/' + name + QString::number(link)).constData()),
              0);
  }
}

// A way is followed through as many links as the system itself follows on one path, 40, and
// refused past them, as a loop of links is; a part that is not a folder ends the walk with
// the system's reason. Nothing is made on a way refused. The ways are relative to the scratch
// folder, so no link above it counts.
TEST(ReachFolder, AWayIsFollowedThroughFortyLinksAndRefusedPastThem) {
  QTemporaryDir top;
  ASSERT_TRUE(top.isValid());
  ASSERT_TRUE(QDir(top.path()).mkdir("real"));
  ASSERT_NO_FATAL_FAILURE(testing::WriteFileBytes(top.filePath("file"), "x"));
  ASSERT_EQ(symlink("loop", QFile::encodeName(top.filePath("loop")).constData()), 0);
  ASSERT_NO_FATAL_FAILURE(MakeChainOfLinks(top.path(), "forty", kMostLinksOnAWay, "real"));
  ASSERT_NO_FATAL_FAILURE(MakeChainOfLinks(top.path(), "fortyone", kMostLinksOnAWay + 1, "real"));
  const QStringList before = FolderEntries(top.path());
  const auto tooMany = [](const char* path) {
    return std::to_string(kLinkLoop) + " the symbolic links of " + path + " cannot be followed (a loop, or too many)";
  };
  const struct {
    const char* what;
    QByteArray path;
    std::string line;
  } cases[] = {
      {"forty links", "forty1", "reached"},
      {"forty-one links", "fortyone1/sub", tooMany("fortyone1/sub")},
      {"a loop of links", "loop/sub", tooMany("loop/sub")},
      {"a file on the way", "file/sub",
       std::to_string(ENOTDIR) + " no file can be made in file/sub (" + std::strerror(ENOTDIR) + ")"},
  };
  for (const auto& c : cases) {
    for (const MissingFolders missing : {MissingFolders::Refuse, MissingFolders::Make}) {
      SCOPED_TRACE(std::string(c.what) + (missing == MissingFolders::Make ? ", missing folders made" : ""));
      const std::optional<testing::ChildOutcome> outcome = ReachInABoundedChild(top.path(), c.path, missing);
      ASSERT_TRUE(outcome.has_value()) << "no child process to walk in";
      EXPECT_EQ(outcome->exitCode, 0) << "the walk did not end by itself";
      EXPECT_EQ(outcome->output, c.line);
    }
  }
  EXPECT_EQ(FolderEntries(top.filePath("real")), QStringList{});
  EXPECT_EQ(FolderEntries(top.path()), before);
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
