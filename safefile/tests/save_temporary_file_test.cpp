// The temporary file of a save is never open to more people than the old file. Whoever opens
// a file keeps their descriptor whatever its rights become afterwards, and reads through it
// every byte later written: a temporary file born with the usual 0644 would give another
// user the whole new content of a private file, however soon it is narrowed.
#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "core/testing/child_process.h"
#include "core/testing/hang_guard.h"
#include "core/testing/ordinary_user.h"
#include "safefile/save_file_atomically.h"
#include "safefile/testing/scratch_files.h"
#include "safefile/tests/access_list_values.h"
#include "safefile/tests/another_user.h"
#include "safefile/tests/save_in_a_program.h"

namespace safefile {
namespace {

namespace testing = umbrane::testing;

struct RightsCase {
  const char* label;          // the case's name in test listings
  std::optional<mode_t> old;  // the old file's mode; nothing for a new file
  bool ofTheUser;             // the old file is the ordinary user's, saved by root
  bool withAList;             // the old file lets one more user read it through a list
  mode_t umask;               // the saver's
  // What the save's check saw and what the temporary file is at each step, as the library
  // in front reports it; OWNER stands for the old file's owner and group.
  std::vector<std::string> steps;
  mode_t saved;
};

void PrintTo(const RightsCase& c, std::ostream* out) { *out << c.label; }

class TemporaryFileRights : public ::testing::TestWithParam<RightsCase> {};

// In the place of an old file the temporary file is born its maker's alone, whatever the
// umask, and is given the old file's list and permissions only once it has the old file's
// owner and group; a new file is born, and stays, as any new file is (0666 less the
// umask). The library in front of the saving program reports each step as it comes.
TEST_P(TemporaryFileRights, AreNeverMoreOpenThanTheOldFiles) {
  const RightsCase& c = GetParam();
  const std::optional<testing::OrdinaryUser> user = testing::TakeOrdinaryUser();
  if (c.ofTheUser && (geteuid() != 0 || !user)) GTEST_SKIP() << "only root saves a file of another user's";
  QTemporaryDir folder;
  QTemporaryDir reportFolder;
  const QString target = folder.filePath("plan.dat");
  const QByteArray targetPath = QFile::encodeName(target);
  const QString report = reportFolder.filePath("rights");
  if (c.old) {
    ASSERT_NO_FATAL_FAILURE(testing::WriteFileBytes(target, "old"));
    if (c.ofTheUser) {
      ASSERT_EQ(chown(targetPath.constData(), user->uid, user->gid), 0) << std::strerror(errno);
    }
    ASSERT_EQ(chmod(targetPath.constData(), *c.old), 0);
  }
  if (c.withAList) {
    const int error =
        testing::GiveList(target, testing::kAccessListAttribute, testing::OneUserMayRead(testing::kStranger));
    if (testing::NoListsKept(error)) GTEST_SKIP() << "the scratch folder's file system keeps no access control lists";
    ASSERT_EQ(error, 0) << std::strerror(error);
  }
  struct stat status {};
  const std::string owner = stat(targetPath.constData(), &status) == 0
                                ? std::to_string(status.st_uid) + ':' + std::to_string(status.st_gid)
                                : std::string();

  const std::optional<testing::ChildOutcome> outcome = testing::SaveInAProgramOfItsOwn(
      TEMPORARY_RIGHTS_PRELOAD_PATH,
      {{"UMBRANE_WATCHED_FOLDER", QFile::encodeName(folder.path()).toStdString()},
       {"UMBRANE_RIGHTS_REPORT", QFile::encodeName(report).toStdString()}},
      target, "new", [umask = c.umask] {
        ::umask(umask);
        return true;
      });
  ASSERT_TRUE(outcome.has_value()) << "no child process to save in";
  EXPECT_EQ(outcome->exitCode, 0) << outcome->output;
  std::string steps;
  for (std::string step : c.steps) {
    if (const std::size_t at = step.find("OWNER"); at != std::string::npos) step.replace(at, 5, owner);
    steps += step + '\n';
  }
  EXPECT_EQ(testing::ReadFileBytes(report).toStdString(), steps);
  ASSERT_EQ(stat(targetPath.constData(), &status), 0);
  EXPECT_EQ(status.st_mode & 07777, c.saved);
  EXPECT_EQ(testing::ReadFileBytes(target), "new");
}

INSTANTIATE_TEST_SUITE_P(
    SaveFileAtomically, TemporaryFileRights,
    ::testing::Values(
        RightsCase{"APrivateFile", 0600, false, false, 022,
                   {"checked 0600 for OWNER", "made 0600", "mode 0600 for OWNER"}, 0600},
        RightsCase{"AFileAllMayRead", 0644, false, false, 022,
                   {"checked 0644 for OWNER", "made 0600", "mode 0644 for OWNER"}, 0644},
        RightsCase{"AFileOfAGroupUnderAStrictUmask", 0660, false, false, 077,
                   {"checked 0660 for OWNER", "made 0600", "mode 0660 for OWNER"}, 0660},
        RightsCase{"AUsersFileRootSaves", 0640, true, false, 022,
                   {"checked 0640 for OWNER", "made 0600", "mode 0640 for OWNER"}, 0640},
        RightsCase{"AUsersFileWithAListRootSaves", 0600, true, true, 022,
                   {"checked 0640 for OWNER", "made 0600", "list for OWNER", "mode 0640 for OWNER"}, 0640},
        RightsCase{"ANewFile", std::nullopt, false, false, 022, {"checked nothing", "made 0644"}, 0644},
        RightsCase{"ANewFileUnderUmask027", std::nullopt, false, false, 027, {"checked nothing", "made 0640"}, 0640},
        RightsCase{"ANewFileUnderUmask077", std::nullopt, false, false, 077, {"checked nothing", "made 0600"}, 0600}),
    ::testing::PrintToStringParamName());

// How many saves the other user watches: the moment between a file's creation and a change
// of its rights is short, so one save alone would hardly ever show a file born too open.
constexpr int kWatchedSaves = 200;

// What the watcher exits with: it never opened a temporary file, it did, or it could not
// watch the folder.
constexpr int kNeverOpened = 0;
constexpr int kOpenedOne = 1;
constexpr int kCannotWatch = 2;

// Watches the folder for files being made, tells `ready` once it does, and tries to open
// for reading every temporary file of a save the moment it appears, until a file named
// "stop" is made.
int OpenEveryTemporaryFileMadeIn(const QByteArray& folder, int ready) {
  const int watch = inotify_init1(IN_CLOEXEC);
  if (watch < 0 || inotify_add_watch(watch, folder.constData(), IN_CREATE) < 0 || write(ready, "r", 1) != 1) {
    return kCannotWatch;
  }
  int outcome = kNeverOpened;
  alignas(inotify_event) char events[64 * 1024];
  for (;;) {
    const ssize_t got = read(watch, events, sizeof events);
    if (got <= 0) return kCannotWatch;
    for (ssize_t at = 0; at < got;) {
      const auto* event = reinterpret_cast<const inotify_event*>(events + at);
      at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
      if (event->len == 0) continue;
      const QByteArray name(event->name);
      if (name == "stop") return outcome;
      if (!name.contains(".saving-")) continue;
      const int opened = open((folder + '/' + name).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
      if (opened >= 0) {
        outcome = kOpenedOne;
        close(opened);
      }
    }
  }
}

// Another user who watches the folder of a private file and opens each temporary file the
// moment it is made never gets one open, save after save.
TEST(SaveFileAtomically, AnotherUserWatchingTheFolderNeverOpensAPrivateFilesTemporaryFile) {
  if (geteuid() != 0) GTEST_SKIP() << "a watcher who is another user than the saver can only be made by root";
  const std::optional<testing::OrdinaryUser> user = testing::TakeOrdinaryUser();
  if (!user) GTEST_SKIP() << "no ordinary user to watch as";
  QTemporaryDir folder;
  const QByteArray folderPath = QFile::encodeName(folder.path());
  ASSERT_EQ(chmod(folderPath.constData(), 0755), 0);  // the watcher may look, not write
  const QString target = folder.filePath("private.dat");
  ASSERT_NO_FATAL_FAILURE(testing::WriteFileBytes(target, "old"));
  ASSERT_EQ(chmod(QFile::encodeName(target).constData(), 0600), 0);
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);

  std::optional<testing::ChildOutcome> watched;
  std::thread watcher([&] {
    watched = testing::RunAs(*user, [&] {
      testing::EndAfterTheHangGuard();
      return OpenEveryTemporaryFileMadeIn(folderPath, ready[1]);
    });
  });
  const std::optional<testing::ChildOutcome> saved = testing::RunInChild([] { return true; }, [&] {
    testing::EndAfterTheHangGuard();
    char byte = 0;
    if (read(ready[0], &byte, 1) != 1) return 2;
    for (int save = 0; save < kWatchedSaves; ++save) {
      if (!SaveFileAtomically(target, QByteArray("secret ") + QByteArray::number(save))) return 1;
    }
    QFile stop(folder.filePath("stop"));
    return stop.open(QIODevice::WriteOnly) ? 0 : 1;
  });
  watcher.join();
  close(ready[0]);
  close(ready[1]);

  ASSERT_TRUE(saved.has_value()) << "no child process to save in";
  EXPECT_EQ(saved->exitCode, 0) << "1: a save failed; 2: the watcher never started; -1: ended by the alarm";
  ASSERT_TRUE(watched.has_value()) << "the watcher could not be run as an ordinary user";
  EXPECT_EQ(watched->exitCode, kNeverOpened) << "1: a temporary file was opened; 2: the folder could not be watched";
  EXPECT_EQ(testing::ReadFileBytes(target), "secret " + QByteArray::number(kWatchedSaves - 1));
}

}  // namespace
}  // namespace safefile
