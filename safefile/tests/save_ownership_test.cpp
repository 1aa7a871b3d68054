// Whose a saved file is. Root saving a user's file (an administrator's repair, a program run
// with sudo) must leave it the user's: a 0600 file that became root's could no longer be
// read by its owner. A user saving their own file keeps its group when they belong to it,
// and when they do not the save still succeeds, with their own group, as a copy of theirs
// would have; that group then gets no more than others had, not what the old group had.
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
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

namespace safefile {
namespace {

namespace testing = umbrane::testing;
using testing::FolderEntries;
using testing::ReadFileBytes;
using testing::WriteFileBytes;

// A group that is neither the user's own nor root's, for the old file to be of: as root any
// group of the machine (the user can be made a member of it for one run); as the user, one
// of the groups they are in besides their own. Nothing when there is none.
std::optional<gid_t> AnotherGroupFor(const testing::OrdinaryUser& user) {
  std::vector<gid_t> candidates;
  if (geteuid() == 0) {
    setgrent();
    while (const group* entry = getgrent()) candidates.push_back(entry->gr_gid);
    endgrent();
  } else {
    candidates.resize(static_cast<std::size_t>(std::max(getgroups(0, nullptr), 0)));
    candidates.resize(static_cast<std::size_t>(std::max(getgroups(static_cast<int>(candidates.size()), candidates.data()), 0)));
  }
  for (const gid_t candidate : candidates) {
    if (candidate != 0 && candidate != user.gid) return candidate;
  }
  return std::nullopt;
}

struct OwnershipCase {
  const char* what;
  bool byRoot;             // root saves the user's file, else the user saves it
  bool ofAnotherGroup;     // the old file's group is another than the user's own
  bool userInThatGroup;    // the user saving is a member of that group
  mode_t mode;
  bool keepsItsGroup;      // the new file has the old file's group, else the user's own
  mode_t savedMode;        // the new file's: a group the saver takes in the old one's place gets no more than others
};

// The old file belongs to an ordinary user; after the save it still does, with the group
// the table gives, the old permissions, and its owner reads the new bytes.
TEST(SaveFileAtomically, TheSavedFileStaysItsOwnersWithTheGroupTheSaverMayGive) {
  const std::optional<testing::OrdinaryUser> user = testing::TakeOrdinaryUser();
  if (!user) GTEST_SKIP() << "no ordinary user to own the file";
  const std::optional<gid_t> anotherGroup = AnotherGroupFor(*user);
  const OwnershipCase cases[] = {
      {"root saves a user's private file", true, false, false, 0600, true, 0600},
      {"root saves a user's file of another group", true, true, false, 0640, true, 0640},
      {"the user saves a file of a group they are in", false, true, true, 0660, true, 0660},
      {"the user saves a file of a group they are not in", false, true, false, 0644, false, 0644},
      {"the user saves a file its group may read, of a group they are not in", false, true, false, 0640, false, 0600},
      {"the user saves a file its group may write, of a group they are not in", false, true, false, 0664, false,
       0644},
  };
  for (const OwnershipCase& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.byRoot && geteuid() != 0) {
      testing::SkipCase(c.what, "a save by root needs the test run as root");
      continue;
    }
    if (c.ofAnotherGroup && !anotherGroup) {
      testing::SkipCase(c.what, "the machine has no group besides the user's own and root's");
      continue;
    }
    if (c.ofAnotherGroup && !c.userInThatGroup && geteuid() != 0) {
      testing::SkipCase(c.what, "only root can give a file a group its owner is not in");
      continue;
    }
    QTemporaryDir folder;
    const QString target = folder.filePath("plan.dat");
    const std::string targetPath = target.toStdString();
    ASSERT_NO_FATAL_FAILURE(WriteFileBytes(target, "old"));
    const gid_t oldGroup = c.ofAnotherGroup ? *anotherGroup : user->gid;
    ASSERT_TRUE(testing::GiveTo(*user, folder.path().toStdString()));
    ASSERT_EQ(chown(targetPath.c_str(), user->uid, oldGroup), 0) << std::strerror(errno);
    ASSERT_EQ(chmod(targetPath.c_str(), c.mode), 0);

    const auto save = [&] {
      QString failure;
      const bool saved = SaveFileAtomically(target, "new", &failure);
      std::fputs(failure.toUtf8().constData(), stdout);
      return saved ? 0 : 1;
    };
    if (c.byRoot) {
      ASSERT_EQ(save(), 0);
    } else {
      const std::vector<gid_t> otherGroups =
          c.userInThatGroup ? std::vector<gid_t>{*anotherGroup} : std::vector<gid_t>{};
      const std::optional<testing::ChildOutcome> saved = testing::RunAs(*user, save, otherGroups);
      ASSERT_TRUE(saved.has_value()) << "the save could not be run as the user";
      EXPECT_EQ(saved->exitCode, 0) << saved->output;
      EXPECT_EQ(saved->output, "");
    }

    struct stat status {};
    ASSERT_EQ(stat(targetPath.c_str(), &status), 0);
    EXPECT_EQ(status.st_uid, user->uid);
    EXPECT_EQ(status.st_gid, c.keepsItsGroup ? oldGroup : user->gid);
    EXPECT_EQ(status.st_mode & 07777, c.savedMode);
    EXPECT_EQ(FolderEntries(folder.path()), QStringList{"plan.dat"});
    const std::optional<testing::ChildOutcome> readByOwner = testing::RunAs(*user, [&] {
      return ReadFileBytes(target) == "new" ? 0 : 1;
    });
    ASSERT_TRUE(readByOwner.has_value());
    EXPECT_EQ(readByOwner->exitCode, 0) << "the owner cannot read the saved file";
  }
}

// A program whose real user is not its effective one (set-user-ID, or a helper started by
// one) saves with the effective user's rights, whose links it follows and whose leftovers it
// removes: one user for all three. A file only the effective user may write is replaced; a
// link of the real user's is another user's link, and the file only the effective user may
// write that it leads to stays as it was.
TEST(SaveFileAtomically, TheEffectiveUserDecidesWhatMayBeReplaced) {
  if (geteuid() != 0) GTEST_SKIP() << "only root can take another real user";
  const std::optional<testing::OrdinaryUser> user = testing::TakeOrdinaryUser();
  if (!user) GTEST_SKIP() << "no ordinary user to take as the real one";
  const struct {
    const char* what;
    bool throughTheRealUsersLink;
  } cases[] = {
      {"a file only the effective user may write", false},
      {"the real user's link to a file only the effective user may write", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    QTemporaryDir folder;
    const QString file = folder.filePath("plan.dat");
    ASSERT_NO_FATAL_FAILURE(WriteFileBytes(file, "old"));
    ASSERT_EQ(chmod(file.toStdString().c_str(), 0600), 0);
    const QString saved = c.throughTheRealUsersLink ? folder.filePath("link.dat") : file;
    if (c.throughTheRealUsersLink) {
      ASSERT_EQ(symlink("plan.dat", saved.toStdString().c_str()), 0) << std::strerror(errno);
      ASSERT_EQ(lchown(saved.toStdString().c_str(), user->uid, user->gid), 0) << std::strerror(errno);
    }

    const std::optional<testing::ChildOutcome> outcome = testing::RunInChild(
        [&] { return setresuid(user->uid, 0, 0) == 0; },
        [&] {
          QString failure;
          const bool done = SaveFileAtomically(saved, "new", &failure);
          std::fputs(failure.toUtf8().constData(), stdout);
          return done ? 0 : 1;
        });
    ASSERT_TRUE(outcome.has_value()) << "no child process to save in";
    if (c.throughTheRealUsersLink) {
      EXPECT_EQ(outcome->exitCode, 1);
      EXPECT_EQ(outcome->output, "the symbolic link " + saved.toStdString() + " is another user's and is not followed");
      EXPECT_EQ(ReadFileBytes(file), "old");
    } else {
      EXPECT_EQ(outcome->exitCode, 0) << outcome->output;
      EXPECT_EQ(ReadFileBytes(file), "new");
    }
  }
}

}  // namespace
}  // namespace safefile
