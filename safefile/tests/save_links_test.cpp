// Whose links a save follows and whose leftovers it removes. A symbolic link lets its maker
// choose which file a save writes: root saving into a shared folder, or into a user's own on
// their behalf, would write whatever file of root's the link leads to. A leftover of a
// killed save is known by its name alone, which anyone may give a file of their own. Links
// and files of another user are made by root: the tests need root, and say so elsewhere.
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
#include <cstdio>
#include <cstring>
#include <optional>
#include <ostream>
#include <string>

#include "core/testing/child_process.h"
#include "core/testing/file_kind.h"
#include "core/testing/ordinary_user.h"
#include "messagetext/name_in_message.h"
#include "safefile/save_file_atomically.h"
#include "safefile/temporary_name.h"
#include "safefile/testing/scratch_files.h"
#include "safefile/tests/another_user.h"
#include "safefile/tests/file_age.h"
#include "safefile/tests/save_in_a_program.h"

namespace safefile {
namespace {

namespace testing = umbrane::testing;
using testing::FolderEntries;
using testing::kStranger;
using testing::ReadFileBytes;
using testing::WriteFileBytes;

constexpr char kNeedsRoot[] = "files and links of other users can only be made by root";


enum class Who { kRoot, kUser, kStranger };

uid_t UidOf(Who who, const testing::OrdinaryUser& user) {
  switch (who) {
    case Who::kRoot:
      return 0;
    case Who::kUser:
      return user.uid;
    case Who::kStranger:
      return kStranger;
  }
  return 0;
}

// Gives a file, folder or link (itself, not what it points to) to someone.
void Give(const QString& path, uid_t owner) {
  ASSERT_EQ(lchown(QFile::encodeName(path).constData(), owner, static_cast<gid_t>(-1)), 0)
      << path.toStdString() << ": " << std::strerror(errno);
}

void MakeLink(const char* pointed, const QString& link, uid_t owner) {
  ASSERT_EQ(symlink(pointed, QFile::encodeName(link).constData()), 0) << std::strerror(errno);
  ASSERT_NO_FATAL_FAILURE(Give(link, owner));
}

// A folder as the machine's temporary folder is: everyone may make files in it, and only
// the owner of a name may remove or replace it.
void MakeShared(const QString& folder) { ASSERT_EQ(chmod(QFile::encodeName(folder).constData(), 01777), 0); }

// Saves in a child process as root, or as the user; its output is the code the save gave
// (0 when saved) and its failure line.
std::optional<testing::ChildOutcome> SaveAs(Who saver, const testing::OrdinaryUser& user, const QString& target,
                                            NewFileOwner newFileOwner = NewFileOwner::Saver) {
  const auto save = [&] {
    QString failure;
    int code = 0;
    const bool saved = SaveFileAtomically(target, "new", &failure, &code, newFileOwner);
    std::fputs((QString::number(code) + ' ' + failure).toUtf8().constData(), stdout);
    return saved ? 0 : 1;
  };
  if (saver == Who::kUser) return testing::RunAs(user, save);
  return testing::RunInChild([] { return true; }, save);
}

std::string AnotherUsersLink(const QString& link) {
  return std::to_string(kAnotherUsersLink) + " the symbolic link " + messagetext::NameInMessage(link).toStdString() +
         " is another user's and is not followed";
}

struct LinkCase {
  const char* label;  // the case's name in test listings
  Who saver;
  Who linkOwner;                  // of plan.dat, which points to middle.dat or pointed.dat
  std::optional<Who> middleOwner; // of middle.dat, a second link in a row, when there is one
  const char* refusedAt;          // the link the save refuses; nothing when it follows them all
};

void PrintTo(const LinkCase& c, std::ostream* out) { *out << c.label; }

class SaveThroughALink : public ::testing::TestWithParam<LinkCase> {};

// In a shared folder, a save through a link of the saver's own or of root's writes the file
// it leads to; through anyone else's, anywhere in a row of links, it is refused with one
// line and writes nothing at all: the file it leads to, a file only the saver may write,
// stays byte for byte, and the links stay as they were.
TEST_P(SaveThroughALink, FollowsOnlyTheSaversOwnLinksAndRoots) {
  const LinkCase& c = GetParam();
  if (geteuid() != 0) GTEST_SKIP() << kNeedsRoot;
  const std::optional<testing::OrdinaryUser> user = testing::TakeOrdinaryUser();
  if (!user) GTEST_SKIP() << "no ordinary user to save as";
  QTemporaryDir folder;
  ASSERT_NO_FATAL_FAILURE(MakeShared(folder.path()));
  const QString pointed = folder.filePath("pointed.dat");
  ASSERT_NO_FATAL_FAILURE(WriteFileBytes(pointed, "the saver's private file"));
  ASSERT_EQ(chmod(QFile::encodeName(pointed).constData(), 0600), 0);
  ASSERT_NO_FATAL_FAILURE(Give(pointed, UidOf(c.saver, *user)));
  const QString link = folder.filePath("plan.dat");
  if (c.middleOwner) {
    ASSERT_NO_FATAL_FAILURE(MakeLink("pointed.dat", folder.filePath("middle.dat"), UidOf(*c.middleOwner, *user)));
  }
  ASSERT_NO_FATAL_FAILURE(MakeLink(c.middleOwner ? "middle.dat" : "pointed.dat", link, UidOf(c.linkOwner, *user)));
  const QStringList entries = FolderEntries(folder.path());

  const std::optional<testing::ChildOutcome> outcome = SaveAs(c.saver, *user, link);
  ASSERT_TRUE(outcome.has_value()) << "no child process to save in as the saver";
  if (c.refusedAt == nullptr) {
    EXPECT_EQ(outcome->exitCode, 0) << outcome->output;
    EXPECT_EQ(ReadFileBytes(pointed), "new");
  } else {
    EXPECT_EQ(outcome->exitCode, 1);
    EXPECT_EQ(outcome->output, AnotherUsersLink(folder.filePath(c.refusedAt)));
    EXPECT_EQ(ReadFileBytes(pointed), "the saver's private file");
  }
  EXPECT_EQ(FolderEntries(folder.path()), entries);
  EXPECT_EQ(testing::LinkTarget(link.toStdString()), c.middleOwner ? "middle.dat" : "pointed.dat");
}

INSTANTIATE_TEST_SUITE_P(
    SaveFileAtomically, SaveThroughALink,
    ::testing::Values(
        LinkCase{"RootThroughItsOwnLink", Who::kRoot, Who::kRoot, std::nullopt, nullptr},
        LinkCase{"RootThroughAUsersLink", Who::kRoot, Who::kUser, std::nullopt, "plan.dat"},
        LinkCase{"RootThroughItsOwnLinkToAUsersLink", Who::kRoot, Who::kRoot, Who::kUser, "middle.dat"},
        LinkCase{"UserThroughTheirOwnLink", Who::kUser, Who::kUser, std::nullopt, nullptr},
        LinkCase{"UserThroughRootsLink", Who::kUser, Who::kRoot, std::nullopt, nullptr},
        LinkCase{"UserThroughAnotherUsersLink", Who::kUser, Who::kStranger, std::nullopt, "plan.dat"},
        LinkCase{"UserThroughTheirOwnLinkToAnotherUsersLink", Who::kUser, Who::kUser, Who::kStranger, "middle.dat"}),
    ::testing::PrintToStringParamName());

struct WayCase {
  const char* label;  // the case's name in test listings
  Who saver;
  Who linkOwner;     // of the link, and of the folder "way" it stands in
  bool folderPart;   // the link stands for the target's folder (way/sub), else for the file (way/plan.dat)
  bool refused;
};

void PrintTo(const WayCase& c, std::ostream* out) { *out << c.label; }

class SaveThroughALinkOnTheWay : public ::testing::TestWithParam<WayCase> {};

// The same file of the saver's, only the saver may write, reached through a link, either as
// the last part of the path or as a folder on its way: a link of the saver's own or of
// root's is followed either way, and anyone else's is refused either way with the same
// line, the file's bytes and inode as they were and nothing made beside it. The system would
// follow a folder's link whoever made it: root saving through `nob/sub/secret`, where `sub`
// is nobody's link to a folder of root's, would replace root's file.
TEST_P(SaveThroughALinkOnTheWay, MeetsTheSameRuleAsTheLastPart) {
  const WayCase& c = GetParam();
  if (geteuid() != 0) GTEST_SKIP() << kNeedsRoot;
  const std::optional<testing::OrdinaryUser> user = testing::TakeOrdinaryUser();
  if (!user) GTEST_SKIP() << "no ordinary user to save as";
  QTemporaryDir top;
  ASSERT_EQ(chmod(QFile::encodeName(top.path()).constData(), 0755), 0);
  const QString real = top.filePath("real");
  const QString way = top.filePath("way");
  ASSERT_TRUE(QDir(top.path()).mkdir("real"));
  ASSERT_TRUE(QDir(top.path()).mkdir("way"));
  ASSERT_EQ(chmod(QFile::encodeName(real).constData(), 0700), 0);
  ASSERT_NO_FATAL_FAILURE(Give(real, UidOf(c.saver, *user)));
  ASSERT_NO_FATAL_FAILURE(Give(way, UidOf(c.linkOwner, *user)));
  const QString secret = real + "/secret.dat";
  ASSERT_NO_FATAL_FAILURE(WriteFileBytes(secret, "the saver's private file"));
  ASSERT_EQ(chmod(QFile::encodeName(secret).constData(), 0600), 0);
  ASSERT_NO_FATAL_FAILURE(Give(secret, UidOf(c.saver, *user)));
  const QString link = way + (c.folderPart ? "/sub" : "/plan.dat");
  const QByteArray pointed = QFile::encodeName(c.folderPart ? real : secret);
  ASSERT_NO_FATAL_FAILURE(MakeLink(pointed.constData(), link, UidOf(c.linkOwner, *user)));
  const QString target = c.folderPart ? link + "/secret.dat" : link;
  struct stat before {};
  ASSERT_EQ(stat(QFile::encodeName(secret).constData(), &before), 0);

  const std::optional<testing::ChildOutcome> outcome = SaveAs(c.saver, *user, target);
  ASSERT_TRUE(outcome.has_value()) << "no child process to save in as the saver";
  struct stat after {};
  ASSERT_EQ(stat(QFile::encodeName(secret).constData(), &after), 0);
  if (c.refused) {
    EXPECT_EQ(outcome->exitCode, 1);
    EXPECT_EQ(outcome->output, AnotherUsersLink(link));
    EXPECT_EQ(ReadFileBytes(secret), "the saver's private file");
    EXPECT_EQ(after.st_ino, before.st_ino) << "the file was replaced";
  } else {
    EXPECT_EQ(outcome->exitCode, 0) << outcome->output;
    EXPECT_EQ(ReadFileBytes(secret), "new");
  }
  EXPECT_EQ(FolderEntries(real), QStringList{"secret.dat"});
  EXPECT_EQ(testing::LinkTarget(link.toStdString()), pointed.toStdString());
}

INSTANTIATE_TEST_SUITE_P(
    SaveFileAtomically, SaveThroughALinkOnTheWay,
    ::testing::Values(WayCase{"RootThroughAUsersFileLink", Who::kRoot, Who::kUser, false, true},
                      WayCase{"RootThroughAUsersFolderLink", Who::kRoot, Who::kUser, true, true},
                      WayCase{"UserThroughAnotherUsersFileLink", Who::kUser, Who::kStranger, false, true},
                      WayCase{"UserThroughAnotherUsersFolderLink", Who::kUser, Who::kStranger, true, true},
                      WayCase{"RootThroughItsOwnFolderLink", Who::kRoot, Who::kRoot, true, false},
                      WayCase{"UserThroughTheirOwnFolderLink", Who::kUser, Who::kUser, true, false},
                      WayCase{"UserThroughRootsFolderLink", Who::kUser, Who::kRoot, true, false}),
    ::testing::PrintToStringParamName());

// A file only root may read or write, beside a folder of the user's own, where the user may
// put any link of theirs.
class RootsFileBesideAUsersFolder : public ::testing::Test {
 protected:
  static constexpr char kRootsContent[] = "root:secret\n";

  void SetUp() override {
    if (geteuid() != 0) GTEST_SKIP() << kNeedsRoot;
    const std::optional<testing::OrdinaryUser> user = testing::TakeOrdinaryUser();
    if (!user) GTEST_SKIP() << "no ordinary user to own the folder";
    user_ = *user;
    ASSERT_NO_FATAL_FAILURE(WriteFileBytes(rootsFile_, kRootsContent));
    ASSERT_EQ(chmod(QFile::encodeName(rootsFile_).constData(), 0600), 0);
    ASSERT_TRUE(QDir(folder_.path()).mkdir("inproc-controls"));
    ASSERT_TRUE(testing::GiveTo(user_, usersFolder_.toStdString()));
  }

  QTemporaryDir folder_;
  testing::OrdinaryUser user_{};
  const QString rootsFile_ = folder_.filePath("shadow");
  const QString usersFolder_ = folder_.filePath("inproc-controls");
};

// Root registering the date picker for a user writes the registry in the user's own
// configuration folder, where the user may put anything under the registry's name: a link
// of theirs to a file of root's is refused, and root's file stays byte for byte.
TEST_F(RootsFileBesideAUsersFolder, RootsSaveIntoTheUsersFolderNeverFollowsTheUsersLink) {
  const QString registry = usersFolder_ + "/registry.txt";
  ASSERT_NO_FATAL_FAILURE(MakeLink("../shadow", registry, user_.uid));

  const std::optional<testing::ChildOutcome> outcome = SaveAs(Who::kRoot, user_, registry, NewFileOwner::FolderOwner);
  ASSERT_TRUE(outcome.has_value()) << "no child process to save in";
  EXPECT_EQ(outcome->exitCode, 1);
  EXPECT_EQ(outcome->output, AnotherUsersLink(registry));
  EXPECT_EQ(ReadFileBytes(rootsFile_), kRootsContent);
  EXPECT_EQ(testing::LinkTarget(registry.toStdString()), "../shadow");
  EXPECT_EQ(FolderEntries(usersFolder_), QStringList{"registry.txt"});
}

// A link is looked at and read as one: another link put under its name between the two,
// as another user who may write the folder can do, does not choose the file the save
// writes. Root's own link is followed to the file it led to, and the file of root's that
// the other link leads to stays byte for byte.
TEST_F(RootsFileBesideAUsersFolder, ALinkSwappedWhileTheSaveLooksAtItIsNotTheOneFollowed) {
  const QString link = usersFolder_ + "/plan.dat";
  ASSERT_NO_FATAL_FAILURE(MakeLink("plan-1.dat", link, 0));
  const QString swappedIn = usersFolder_ + "/swap";
  ASSERT_NO_FATAL_FAILURE(MakeLink("../shadow", swappedIn, user_.uid));

  const std::optional<testing::ChildOutcome> outcome = testing::SaveInAProgramOfItsOwn(
      SWAPPED_NAME_PRELOAD_PATH,
      {{"UMBRANE_SWAP_IN", QFile::encodeName(swappedIn).toStdString()},
       {"UMBRANE_SWAP_AT", QFile::encodeName(link).toStdString()}},
      link, "new");
  ASSERT_TRUE(outcome.has_value()) << "no child process to save in";
  EXPECT_EQ(outcome->exitCode, 0) << outcome->output;
  EXPECT_EQ(ReadFileBytes(rootsFile_), kRootsContent);
  EXPECT_EQ(ReadFileBytes(usersFolder_ + "/plan-1.dat"), "new");
  EXPECT_EQ(testing::LinkTarget(link.toStdString()), "../shadow") << "the link was not swapped";
}

// A file root makes where none was in a user's own folder, on their behalf, is the user's,
// with the rights any new file gets (0666 less the umask); an old file there keeps its own
// owner, whoever it is.
TEST(SaveFileAtomically, RootsNewFileInAUsersFolderIsTheFolderOwners) {
  if (geteuid() != 0) GTEST_SKIP() << "only root makes a file another user's";
  const std::optional<testing::OrdinaryUser> user = testing::TakeOrdinaryUser();
  if (!user) GTEST_SKIP() << "no ordinary user to own the folder";
  const struct {
    const char* what;
    mode_t umask;
    bool oldFileOfRoots;
    uid_t owner;
    mode_t mode;
  } cases[] = {
      {"a new file, umask 022", 022, false, user->uid, 0644},
      {"a new file, umask 077", 077, false, user->uid, 0600},
      {"an old file of root's", 022, true, 0, 0640},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    QTemporaryDir folder;
    ASSERT_TRUE(testing::GiveTo(*user, folder.path().toStdString()));
    const QString target = folder.filePath("registry.txt");
    const QByteArray targetPath = QFile::encodeName(target);
    if (c.oldFileOfRoots) {
      ASSERT_NO_FATAL_FAILURE(WriteFileBytes(target, "old"));
      ASSERT_EQ(chmod(targetPath.constData(), 0640), 0);
    }
    const std::optional<testing::ChildOutcome> outcome = testing::RunInChild(
        [umask = c.umask] {
          ::umask(umask);
          return true;
        },
        [&] { return SaveFileAtomically(target, "new", nullptr, nullptr, NewFileOwner::FolderOwner) ? 0 : 1; });
    ASSERT_TRUE(outcome.has_value()) << "no child process to save in";
    EXPECT_EQ(outcome->exitCode, 0);
    struct stat status {};
    ASSERT_EQ(stat(targetPath.constData(), &status), 0);
    EXPECT_EQ(status.st_uid, c.owner);
    EXPECT_EQ(status.st_gid, c.oldFileOfRoots ? 0 : user->gid);
    EXPECT_EQ(status.st_mode & 07777, c.mode);
    EXPECT_EQ(ReadFileBytes(target), "new");
  }
}

// Leftovers of killed saves, abandoned for longer than a minute: the saver's own are
// removed, and a file of anyone else's under such a name stays, also where the saver could
// remove it (root anywhere, a user in their own folder).
TEST(SaveFileAtomically, OnlyTheSaversOwnLeftoversAreRemoved) {
  if (geteuid() != 0) GTEST_SKIP() << kNeedsRoot;
  const std::optional<testing::OrdinaryUser> user = testing::TakeOrdinaryUser();
  if (!user) GTEST_SKIP() << "no ordinary user to save as";
  const struct {
    const char* what;
    Who saver;
    bool shared;  // a folder all may write, or the saver's own
    Who other;    // whose look-alike stands beside the saver's leftover
  } cases[] = {
      {"root in a shared folder, a user's look-alike", Who::kRoot, true, Who::kUser},
      {"root in a user's folder, the user's look-alike", Who::kRoot, false, Who::kUser},
      {"a user in their own folder, root's look-alike", Who::kUser, false, Who::kRoot},
      {"a user in their own folder, another user's look-alike", Who::kUser, false, Who::kStranger},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    QTemporaryDir folder;
    ASSERT_TRUE(testing::GiveTo(*user, folder.path().toStdString()));
    if (c.shared) {
      ASSERT_NO_FATAL_FAILURE(MakeShared(folder.path()));
    }
    const QString target = folder.filePath("plan.dat");
    const QString own = folder.filePath("plan.dat.saving-Mine01");
    const QString lookAlike = folder.filePath("plan.dat.saving-Their1");
    for (const QString& file : {target, own, lookAlike}) {
      ASSERT_NO_FATAL_FAILURE(WriteFileBytes(file, "old"));
      ASSERT_NO_FATAL_FAILURE(Give(file, UidOf(file == lookAlike ? c.other : c.saver, *user)));
      ASSERT_NO_FATAL_FAILURE(testing::AgeBy(file, kAbandonedAfterSeconds + 5));
    }

    const std::optional<testing::ChildOutcome> outcome = SaveAs(c.saver, *user, target);
    ASSERT_TRUE(outcome.has_value()) << "no child process to save in as the saver";
    EXPECT_EQ(outcome->exitCode, 0) << outcome->output;
    EXPECT_EQ(FolderEntries(folder.path()), (QStringList{"plan.dat", "plan.dat.saving-Their1"}));
    EXPECT_EQ(ReadFileBytes(lookAlike), "old");
  }
}

}  // namespace
}  // namespace safefile
