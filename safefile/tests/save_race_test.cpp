// A save in a folder another user may write, while another user puts a link in the target's
// place, then a regular file all may read and write, then a regular file like the old one
// (as another save of it leaves), again and again. Whatever moment each swap falls on, the
// save's temporary file gets the owner and rights of the very file its check saw (the other
// user's, when that was there at the check), never the link's (0777) nor those of a file
// swapped in after the check: they are read from one descriptor of the regular file the
// check saw, or of one with its owner, group and rights, never from whatever the name holds
// a moment later. A descriptor anyone opened while the temporary file was theirs would keep
// its bytes. Saves do reach that step: saves only ever refused before it would show nothing.
#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <optional>
#include <string>
#include <thread>

#include "core/testing/hang_guard.h"
#include "core/testing/ordinary_user.h"
#include "safefile/testing/scratch_files.h"
#include "safefile/tests/another_user.h"
#include "safefile/tests/save_in_a_program.h"

namespace safefile {
namespace {

namespace testing = umbrane::testing;

// Enough saves that, without the descriptor, some meet the link between the check and the
// look at the old file's rights, as about one in ten did here.
constexpr int kSaves = 200;

// Puts a regular file of `owner` and `mode` in the target's place; false when it could not.
bool PutFile(const QByteArray& file, const QByteArray& target, uid_t owner, gid_t group, mode_t mode) {
  const int made = open(file.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  return made >= 0 && fchown(made, owner, group) == 0 && fchmod(made, mode) == 0 && close(made) == 0 &&
         rename(file.constData(), target.constData()) == 0;
}

// Swaps for ever, until killed: another user's link (its rights 0777) in the target's
// place, then another user's file all may write, then a file like the old one, the user's
// 0640; `started` is made once the first round is done. Only system calls: this runs in a
// child forked from the test process.
[[noreturn]] void Swap(const QByteArray& folder, const testing::OrdinaryUser& user) {
  testing::EndAfterTheHangGuard();
  const QByteArray target = folder + "/plan.dat";
  const QByteArray link = folder + "/swap-link";
  const QByteArray file = folder + "/swap-file";
  const QByteArray started = folder + "/started";
  for (bool first = true;; first = false) {
    if (symlink("elsewhere", link.constData()) != 0 ||
        lchown(link.constData(), testing::kStranger, testing::kStranger) != 0 ||
        rename(link.constData(), target.constData()) != 0 ||
        !PutFile(file, target, testing::kStranger, testing::kStranger, 0666) ||
        !PutFile(file, target, user.uid, user.gid, 0640)) {
      _exit(2);
    }
    if (first) close(open(started.constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600));
  }
}

TEST(SaveFileAtomically, ALinkOrAnotherFileSwappedInWhileSavesRunLendsTheTemporaryFileNothing) {
  if (geteuid() != 0) GTEST_SKIP() << "links of another user can only be made by root";
  const std::optional<testing::OrdinaryUser> user = testing::TakeOrdinaryUser();
  if (!user) GTEST_SKIP() << "no ordinary user to own the file";
  QTemporaryDir folder;
  QTemporaryDir reportFolder;
  const QByteArray folderPath = QFile::encodeName(folder.path());
  const QString target = folder.filePath("plan.dat");
  const QString report = reportFolder.filePath("rights");
  ASSERT_NO_FATAL_FAILURE(testing::WriteFileBytes(target, "old"));
  ASSERT_EQ(chown(QFile::encodeName(target).constData(), user->uid, user->gid), 0) << std::strerror(errno);
  ASSERT_EQ(chmod(QFile::encodeName(target).constData(), 0640), 0);

  const pid_t swapper = fork();
  ASSERT_GE(swapper, 0) << std::strerror(errno);
  if (swapper == 0) Swap(folderPath, *user);
  const auto deadline = std::chrono::steady_clock::now() + testing::kHangGuard;
  while (!QFile::exists(folder.filePath("started")) && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  const bool started = QFile::exists(folder.filePath("started"));
  // What a save that reached the old file's rights gives its temporary file.
  const QString oldFilesRights = QStringLiteral("mode 0640 for %1:%2").arg(user->uid).arg(user->gid);
  const auto reachedTheRights = [&] {
    return QString::fromUtf8(testing::ReadFileBytes(report)).contains(oldFilesRights);
  };
  // However the swaps fall, some saves of the many meet the old file's like at both looks;
  // on a machine so busy that none did, more are run, up to the hang guard.
  int saved = 0;
  for (int save = 0; started && (save < kSaves || (!reachedTheRights() && std::chrono::steady_clock::now() < deadline));
       ++save) {
    const std::optional<testing::ChildOutcome> outcome = testing::SaveInAProgramOfItsOwn(
        TEMPORARY_RIGHTS_PRELOAD_PATH,
        {{"UMBRANE_WATCHED_FOLDER", folderPath.toStdString()},
         {"UMBRANE_RIGHTS_REPORT", QFile::encodeName(report).toStdString()}},
        target, "new");
    ASSERT_TRUE(outcome.has_value()) << "no child process to save in";
    if (outcome->exitCode == 0) ++saved;
  }
  kill(swapper, SIGKILL);
  int status = 0;
  waitpid(swapper, &status, 0);
  ASSERT_TRUE(started) << "the swapper never swapped";
  EXPECT_TRUE(WIFSIGNALED(status)) << "the swapper failed to swap";

  EXPECT_TRUE(reachedTheRights()) << "no save reached the old file's rights";
  // Each save's lines begin with what its check saw; every owner and rights it then gives
  // its temporary file are that file's.
  const QStringList lines = QString::fromUtf8(testing::ReadFileBytes(report)).split('\n', Qt::SkipEmptyParts);
  QString checked;
  for (const QString& line : lines) {
    if (line.startsWith("checked ")) {
      checked = line.mid(8);
    } else if (line.startsWith("mode ")) {
      EXPECT_EQ(line.mid(5), checked) << "rights not of the file checked were given";
    } else if (line.startsWith("list ")) {
      EXPECT_TRUE(checked.endsWith(line.mid(5))) << "an owner not of the file checked was given: "
                                                  << line.toStdString() << " after checked " << checked.toStdString();
    }
  }
  RecordProperty("saved", saved);
}

}  // namespace
}  // namespace safefile
