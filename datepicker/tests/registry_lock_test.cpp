// Many programs changing the registry at the same moment, through its lock.
#include "datepicker/interface/control_registry.h"

#include <QByteArray>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <vector>

#include "core/testing/hang_guard.h"
#include "safefile/testing/scratch_files.h"

namespace dayplate {
namespace {

QByteArray WriterKey(int writer, int change) {
  return "Writer" + QByteArray::number(writer) + ".Change" + QByteArray::number(change) + "\\CLSID";
}

// Sixteen programs registering without pause, each its own records: every change gets its
// turn within the lock's patience, however busy the others keep it, and no change loses
// another's records. The writers start together and each counts its failed changes in its
// exit code; one that waits for ever is ended by its alarm and fails the test.
TEST(RegistryLockTest, WritersWithoutPauseLoseNothingAndFailNone) {
  constexpr int kWriters = 16;
  constexpr int kChanges = 90;
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const QString path = folder.filePath("registry.txt");
  int start[2];
  ASSERT_EQ(pipe(start), 0);
  std::fflush(nullptr);
  std::vector<pid_t> writers;
  for (int writer = 0; writer < kWriters; ++writer) {
    const pid_t child = fork();
    if (child == 0) {
      close(start[1]);
      umbrane::testing::EndAfterTheHangGuard();
      char ignored;
      while (read(start[0], &ignored, 1) < 0 && errno == EINTR) {
      }
      const ControlRegistryFile registry(path);
      int failed = 0;
      for (int change = 0; change < kChanges; ++change) {
        QString failure;
        if (!registry.SetRecords({{WriterKey(writer, change), "x"}}, &failure)) {
          std::fprintf(stderr, "writer %d, change %d: %s\n", writer, change, failure.toUtf8().constData());
          ++failed;
        }
      }
      std::fflush(nullptr);
      _exit(failed);
    }
    if (child < 0) break;
    writers.push_back(child);
  }
  close(start[0]);
  close(start[1]);  // all writers go at once
  ASSERT_EQ(writers.size(), std::size_t{kWriters}) << "not every writer could be started";
  int failed = 0;
  for (const pid_t writer : writers) {
    int status = 0;
    ASSERT_EQ(waitpid(writer, &status, 0), writer);
    ASSERT_TRUE(WIFEXITED(status)) << "a writer ended by a signal (its alarm, when it waited past the hang guard)";
    failed += WEXITSTATUS(status);
  }
  EXPECT_EQ(failed, 0) << "changes that failed (why is on standard error)";

  const ControlRegistryFile registry(path);
  int lost = 0;
  for (int writer = 0; writer < kWriters; ++writer) {
    for (int change = 0; change < kChanges; ++change) {
      if (!registry.Value(WriterKey(writer, change))) ++lost;
    }
  }
  EXPECT_EQ(lost, 0) << "records that a change lost";
  EXPECT_EQ(umbrane::testing::FolderEntries(folder.path()).join(' ').toStdString(), "registry.txt registry.txt.lock");
}

}  // namespace
}  // namespace dayplate
