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
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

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

// A file of a group its owner is not in, with a list that lets that group read: saved by
// its owner, it takes the owner's group, which gets no more than others had, in the list's
// entry of the group and in its mask (the group bits) alike; every other entry stays.
TEST(SaveFileAtomically, AListGivesTheSaversGroupNoMoreThanOthers) {
  if (geteuid() != 0) GTEST_SKIP() << "only root can give a file a group its owner is not in";
  const std::optional<testing::OrdinaryUser> user = testing::TakeOrdinaryUser();
  if (!user) GTEST_SKIP() << "no ordinary user to save as";
  const gid_t anotherGroup = testing::kStranger;  // a group the user is not in; it need not exist
  QTemporaryDir folder;
  ASSERT_TRUE(testing::GiveTo(*user, folder.path().toStdString()));
  const QString target = folder.filePath("plan.dat");
  const QByteArray targetPath = QFile::encodeName(target);
  ASSERT_NO_FATAL_FAILURE(WriteFileBytes(target, "old"));
  ASSERT_EQ(chown(targetPath.constData(), user->uid, anotherGroup), 0) << std::strerror(errno);
  const auto list = [](std::uint16_t group, std::uint16_t mask) {
    return testing::AccessListValue({{testing::kOwnerEntry, 6, testing::kNoId},
                                     {testing::kNamedUserEntry, 4, testing::kStranger},
                                     {testing::kGroupEntry, group, testing::kNoId},
                                     {testing::kMaskEntry, mask, testing::kNoId},
                                     {testing::kOthersEntry, 4, testing::kNoId}});
  };
  const int error = testing::GiveList(target, testing::kAccessListAttribute, list(6, 6));
  if (testing::NoListsKept(error)) GTEST_SKIP() << kNoListsKept;
  ASSERT_EQ(error, 0) << std::strerror(error);
  ASSERT_EQ(ModeOf(target), 0664u);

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
  EXPECT_EQ(testing::ListOf(target, testing::kAccessListAttribute), std::optional<QByteArray>(list(4, 4)));
  EXPECT_EQ(ModeOf(target), 0644u);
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
