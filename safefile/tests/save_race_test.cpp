// A save in a folder another user may write, while that user puts a link of theirs in the
// target's place and a regular file back, again and again. Whatever moment each swap falls
// on, the save's temporary file never takes the link's rights (0777) or the link's owner:
// the old file's owner and rights are read from one descriptor of the regular file the
// save's check saw, never from what the name holds a moment later. A descriptor anyone opened
// while the temporary file was theirs would keep its bytes.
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

// Swaps for ever, until killed: another user's link (its rights 0777) in the target's
// place, then a regular file of the user's; `started` is made once the first swap is done.
// Only system calls: this runs in a child forked from the test process.
[[noreturn]] void Swap(const QByteArray& folder, const testing::OrdinaryUser& user) {
  testing::EndAfterTheHangGuard();
  const QByteArray target = folder + "/plan.dat";
  const QByteArray link = folder + "/swap-link";
  const QByteArray file = folder + "/swap-file";
  const QByteArray started = folder + "/started";
  for (bool first = true;; first = false) {
    if (symlink("elsewhere", link.constData()) != 0 ||
        lchown(link.constData(), testing::kStranger, testing::kStranger) != 0 ||
        rename(link.constData(), target.constData()) != 0) {
      _exit(2);
    }
    const int made = open(file.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0640);
    if (made < 0 || fchown(made, user.uid, user.gid) != 0 || fchmod(made, 0640) != 0 || close(made) != 0 ||
        rename(file.constData(), target.constData()) != 0) {
      _exit(2);
    }
    if (first) close(open(started.constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600));
  }
}

TEST(SaveFileAtomically, ALinkSwappedInWhileSavesRunLendsTheTemporaryFileNothing) {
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
  int saved = 0;
  for (int save = 0; started && save < kSaves; ++save) {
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

  const QStringList lines = QString::fromUtf8(testing::ReadFileBytes(report)).split('\n', Qt::SkipEmptyParts);
  const QString strangers = QStringLiteral(" for %1:").arg(testing::kStranger);
  for (const QString& line : lines) {
    EXPECT_FALSE(line.startsWith("mode 0777")) << "a link's rights were given: " << line.toStdString();
    EXPECT_FALSE(line.contains(strangers)) << "the link's owner was given a temporary file: " << line.toStdString();
  }
  RecordProperty("saved", saved);
}

}  // namespace
}  // namespace safefile
