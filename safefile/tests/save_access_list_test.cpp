// A file's access control list survives its save. The list's mask is what the file's group
// bits show: a save that gave the new file the old bits alone would open a private file
// shared with one user to its whole group, and shut out the user the list named. A file
// with no list gets none from its folder's default list either: the save gives the new file
// exactly what the old one had.
#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "core/testing/child_process.h"
#include "core/testing/ordinary_user.h"
#include "core/testing/skipped_case.h"
#include "safefile/save_file_atomically.h"
#include "safefile/testing/scratch_files.h"
#include "safefile/tests/access_list_values.h"
#include "safefile/tests/another_user.h"
#include "safefile/tests/save_in_a_program.h"

namespace safefile {
namespace {

namespace testing = umbrane::testing;
using testing::ReadFileBytes;
using testing::WriteFileBytes;

constexpr char kNoListsKept[] = "the scratch folder's file system keeps no access control lists";

mode_t ModeOf(const QString& path) {
  struct stat status {};
  return stat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_mode & 07777 : 0;
}

// A 0600 file shared with one user through a list, saved by its owner and by root for its
// owner: the list byte for byte, the mode as it was (0640, the mask as the group's bits),
// the owner kept, and the user the list names still reads it.
TEST(SaveFileAtomically, AFilesAccessListSurvivesItsSave) {
  const std::optional<testing::OrdinaryUser> user = testing::TakeOrdinaryUser();
  const struct {
    const char* what;
    bool ownedByTheUser;  // else by whoever runs the test, who saves it
  } cases[] = {
      {"the owner saves their file", false},
      {"root saves a user's file", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.ownedByTheUser && (geteuid() != 0 || !user)) {
      testing::SkipCase(c.what, "only root saves a file of another user's");
      continue;
    }
    QTemporaryDir folder;
    const QString target = folder.filePath("plan.dat");
    const QByteArray targetPath = QFile::encodeName(target);
    ASSERT_NO_FATAL_FAILURE(WriteFileBytes(target, "old"));
    ASSERT_EQ(chmod(targetPath.constData(), 0600), 0);
    const uid_t owner = c.ownedByTheUser ? user->uid : geteuid();
    if (c.ownedByTheUser) {
      ASSERT_EQ(chown(targetPath.constData(), user->uid, user->gid), 0) << std::strerror(errno);
    }
    // The user the list names: the ordinary user where they are not the owner, who can then
    // be seen reading the file.
    const bool namesTheUser = user && user->uid != owner;
    const QByteArray list = testing::OneUserMayRead(namesTheUser ? user->uid : testing::kStranger);
    const int error = testing::GiveList(target, testing::kAccessListAttribute, list);
    if (testing::NoListsKept(error)) GTEST_SKIP() << kNoListsKept;
    ASSERT_EQ(error, 0) << std::strerror(error);
    ASSERT_EQ(ModeOf(target), 0640u);

    QString failure;
    ASSERT_TRUE(SaveFileAtomically(target, "new", &failure)) << failure.toStdString();
    EXPECT_EQ(ReadFileBytes(target), "new");
    EXPECT_EQ(testing::ListOf(target, testing::kAccessListAttribute), std::optional<QByteArray>(list));
    EXPECT_EQ(ModeOf(target), 0640u);
    struct stat status {};
    ASSERT_EQ(stat(targetPath.constData(), &status), 0);
    EXPECT_EQ(status.st_uid, owner);
    EXPECT_EQ(testing::FolderEntries(folder.path()), QStringList{"plan.dat"});
    if (!namesTheUser || geteuid() != 0) {
      testing::SkipCase(std::string(c.what) + ": the named user reads it", "no other user to read as");
      continue;
    }
    ASSERT_TRUE(testing::GiveTo(*user, folder.path().toStdString()));  // the folder may be passed through
    const std::optional<testing::ChildOutcome> read =
        testing::RunAs(*user, [&] { return ReadFileBytes(target) == "new" ? 0 : 1; });
    ASSERT_TRUE(read.has_value()) << "the read could not be run as the user";
    EXPECT_EQ(read->exitCode, 0) << "the user the list names cannot read the saved file";
  }
}

// In a folder with a default list, which every file made in it starts with, a save of a
// file that has no list leaves it with none and its mode as before; a file made where none
// was takes the folder's list, as any new file does.
TEST(SaveFileAtomically, AFileWithoutAListGetsNoneFromItsFolder) {
  QTemporaryDir folder;
  const QString old = folder.filePath("plan.dat");
  ASSERT_NO_FATAL_FAILURE(WriteFileBytes(old, "old"));
  ASSERT_EQ(chmod(QFile::encodeName(old).constData(), 0600), 0);
  const QByteArray folderList = testing::AccessListValue({{testing::kOwnerEntry, 6, testing::kNoId},
                                                          {testing::kNamedUserEntry, 6, testing::kStranger},
                                                          {testing::kGroupEntry, 0, testing::kNoId},
                                                          {testing::kMaskEntry, 6, testing::kNoId},
                                                          {testing::kOthersEntry, 0, testing::kNoId}});
  const int error = testing::GiveList(folder.path(), testing::kDefaultListAttribute, folderList);
  if (testing::NoListsKept(error)) GTEST_SKIP() << kNoListsKept;
  ASSERT_EQ(error, 0) << std::strerror(error);

  ASSERT_TRUE(SaveFileAtomically(old, "new"));
  EXPECT_EQ(ReadFileBytes(old), "new");
  EXPECT_EQ(testing::ListOf(old, testing::kAccessListAttribute), std::nullopt);
  EXPECT_EQ(ModeOf(old), 0600u);

  const QString made = folder.filePath("new.dat");
  ASSERT_TRUE(SaveFileAtomically(made, "new"));
  EXPECT_EQ(testing::ListOf(made, testing::kAccessListAttribute), std::optional<QByteArray>(folderList));
}

// A file of a group its owner is not in, saved by its owner, takes the owner's own group.
// That group's entry gets what its members had before: what the entry naming that group gave
// them under the mask, where the list has one, else what others had. The mask and every
// entry naming a user or a group stay as the owner gave them, and so does the mode, whose
// group bits show the mask: the new group gains nothing the list denied it, and nobody the
// list names loses anything. Seen in the list's bytes and in what a member of the new group,
// or the user the list names, may do with the file.
struct GroupChangeCase {
  const char* what;
  // The old list: owner rw, then these.
  std::uint16_t namedUser;          // what the entry naming the prober gives; 0: no such entry
  std::uint16_t namedSaversGroup;   // what the entry naming the saver's group gives; 0: none
  std::uint16_t group, mask, others;
  mode_t mode;
  std::uint16_t groupAfter;         // the entry of the file's own group after the save
  bool proberInTheSaversGroup;      // the prober is a member of the saver's group, else the named user
  bool proberMayWrite;
};

TEST(SaveFileAtomically, AListGivesTheSaversGroupWhatItsMembersHadAndKeepsTheRest) {
  if (geteuid() != 0) GTEST_SKIP() << "only root can give a file a group its owner is not in";
  const std::optional<testing::OrdinaryUser> user = testing::TakeOrdinaryUser();
  if (!user) GTEST_SKIP() << "no ordinary user to save as";
  const gid_t anotherGroup = testing::kStranger;  // a group the user is not in; it need not exist
  const uid_t prober = testing::kStranger;        // no account needs to exist to try a file
  const GroupChangeCase cases[] = {
      {"the list names the saver's group and lets it only read", 0, 4, 6, 6, 6, 0666, 4, true, false},
      {"the list names the saver's group under a mask that lets it only read", 0, 6, 6, 4, 0, 0640, 4, true, false},
      {"the list does not name the saver's group, which gets what others had", 0, 0, 6, 6, 4, 0664, 4, true, false},
      {"the list names a user who may write", 6, 0, 6, 6, 4, 0664, 4, false, true},
  };
  for (const GroupChangeCase& c : cases) {
    SCOPED_TRACE(c.what);
    QTemporaryDir folder;
    ASSERT_TRUE(testing::GiveTo(*user, folder.path().toStdString()));
    ASSERT_EQ(chmod(QFile::encodeName(folder.path()).constData(), 0711), 0);  // the prober may pass
    const QString target = folder.filePath("plan.dat");
    const QByteArray targetPath = QFile::encodeName(target);
    ASSERT_NO_FATAL_FAILURE(WriteFileBytes(target, "old"));
    ASSERT_EQ(chown(targetPath.constData(), user->uid, anotherGroup), 0) << std::strerror(errno);
    const auto list = [&](std::uint16_t group) {
      std::vector<testing::AccessListEntry> entries = {{testing::kOwnerEntry, 6, testing::kNoId}};
      if (c.namedUser != 0) entries.push_back({testing::kNamedUserEntry, c.namedUser, prober});
      entries.push_back({testing::kGroupEntry, group, testing::kNoId});
      if (c.namedSaversGroup != 0) entries.push_back({testing::kNamedGroupEntry, c.namedSaversGroup, user->gid});
      entries.push_back({testing::kMaskEntry, c.mask, testing::kNoId});
      entries.push_back({testing::kOthersEntry, c.others, testing::kNoId});
      return testing::AccessListValue(entries);
    };
    const int error = testing::GiveList(target, testing::kAccessListAttribute, list(c.group));
    if (testing::NoListsKept(error)) GTEST_SKIP() << kNoListsKept;
    ASSERT_EQ(error, 0) << std::strerror(error);
    ASSERT_EQ(ModeOf(target), c.mode);

    const std::optional<testing::ChildOutcome> saved = testing::RunAs(*user, [&] {
      QString failure;
      const bool done = SaveFileAtomically(target, "new", &failure);
      std::fputs(failure.toUtf8().constData(), stdout);
      return done ? 0 : 1;
    });
    ASSERT_TRUE(saved.has_value()) << "the save could not be run as the user";
    EXPECT_EQ(saved->exitCode, 0) << saved->output;
    struct stat status {};
    ASSERT_EQ(stat(targetPath.constData(), &status), 0);
    EXPECT_EQ(status.st_gid, user->gid);
    EXPECT_EQ(testing::ListOf(target, testing::kAccessListAttribute), std::optional<QByteArray>(list(c.groupAfter)));
    EXPECT_EQ(ModeOf(target), c.mode);

    const testing::OrdinaryUser probing{prober, c.proberInTheSaversGroup ? user->gid : anotherGroup};
    const std::optional<testing::ChildOutcome> written = testing::RunAs(probing, [&] {
      const int file = open(targetPath.constData(), O_WRONLY | O_CLOEXEC);
      if (file >= 0) close(file);
      return file >= 0 ? 0 : errno == EACCES ? 1 : 2;
    });
    ASSERT_TRUE(written.has_value()) << "the file could not be tried as another user";
    EXPECT_EQ(written->exitCode, c.proberMayWrite ? 0 : 1)
        << (c.proberInTheSaversGroup ? "a member of the saver's group" : "the user the list names")
        << (c.proberMayWrite ? " may no longer write" : " may now write") << " (2: the open failed otherwise)";
  }
}

// Where there is no /proc (a container, a chroot, early boot), the old file's list is read
// from the file itself, opened by its name: a save over an old file keeps its list, and one
// over a file with none still succeeds. Seen in a child of its own mount namespace, with an
// empty file system over /proc there alone: the machine's /proc is never touched.
TEST(SaveFileAtomically, WithoutProcTheOldFilesListIsReadFromTheFileItself) {
  if (geteuid() != 0) GTEST_SKIP() << "only root may give a child a mount namespace of its own";
  QTemporaryDir folder;
  const QString withList = folder.filePath("shared.dat");
  const QString withoutList = folder.filePath("plan.dat");
  for (const QString& file : {withList, withoutList}) {
    ASSERT_NO_FATAL_FAILURE(WriteFileBytes(file, "old"));
    ASSERT_EQ(chmod(QFile::encodeName(file).constData(), 0600), 0);
  }
  const QByteArray list = testing::OneUserMayRead(testing::kStranger);
  const int error = testing::GiveList(withList, testing::kAccessListAttribute, list);
  if (testing::NoListsKept(error)) GTEST_SKIP() << kNoListsKept;
  ASSERT_EQ(error, 0) << std::strerror(error);

  constexpr int kNoNamespace = 3;
  const std::optional<testing::ChildOutcome> outcome = testing::RunInChild([] { return true; }, [&] {
    if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        mount("tmpfs", "/proc", "tmpfs", MS_NOSUID | MS_NODEV | MS_NOEXEC, "size=16k") != 0 ||
        access("/proc/self/fd", F_OK) == 0) {
      return kNoNamespace;
    }
    for (const QString& file : {withList, withoutList}) {
      QString failure;
      if (!SaveFileAtomically(file, "new", &failure)) {
        std::fputs(failure.toUtf8().constData(), stdout);
        return 1;
      }
    }
    return 0;
  });
  ASSERT_TRUE(outcome.has_value()) << "no child process to save in";
  if (outcome->exitCode == kNoNamespace) GTEST_SKIP() << "this machine lets no child have /proc covered in a mount "
                                                         "namespace of its own (unshare or mount refused)";
  EXPECT_EQ(outcome->exitCode, 0) << outcome->output;
  EXPECT_EQ(ReadFileBytes(withList), "new");
  EXPECT_EQ(ReadFileBytes(withoutList), "new");
  EXPECT_EQ(testing::ListOf(withList, testing::kAccessListAttribute), std::optional<QByteArray>(list));
  EXPECT_EQ(testing::ListOf(withoutList, testing::kAccessListAttribute), std::nullopt);
  EXPECT_EQ(ModeOf(withList), 0640u);
  EXPECT_EQ(ModeOf(withoutList), 0600u);
}

// On a file system that keeps no lists, where every question about one is answered "not
// supported", there is no list to copy: a save over an old file succeeds with its mode.
TEST(SaveFileAtomically, WhereNoListsAreKeptThereIsNoneToCopy) {
  QTemporaryDir folder;
  const QString target = folder.filePath("plan.dat");
  ASSERT_NO_FATAL_FAILURE(WriteFileBytes(target, "old"));
  ASSERT_EQ(chmod(QFile::encodeName(target).constData(), 0640), 0);

  const std::optional<testing::ChildOutcome> outcome =
      testing::SaveInAProgramOfItsOwn(NO_ACCESS_LISTS_PRELOAD_PATH, {}, target, "new");
  ASSERT_TRUE(outcome.has_value()) << "no child process to save in";
  EXPECT_EQ(outcome->exitCode, 0) << outcome->output;
  EXPECT_EQ(ReadFileBytes(target), "new");
  EXPECT_EQ(ModeOf(target), 0640u);
}

}  // namespace
}  // namespace safefile
