// A save that cannot write all its bytes, here because the process may write no file past
// a size (as a full disk stops it), must not replace the old file with a cut one. The
// limit holds a child process only: in the test process it would hold every other test.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cstdio>
#include <optional>
#include <string>

#include "core/testing/child_process.h"
#include "messagetext/name_in_message.h"
#include "safefile/save_file_atomically.h"
#include "safefile/testing/scratch_files.h"

namespace safefile {
namespace {

namespace testing = umbrane::testing;
using testing::FolderEntries;

// The bytes the save may write into one file.
constexpr qsizetype kLimit = 4096;

struct LimitCase {
  const char* label;  // the case's name in test listings
  bool existing;      // an old file stands under the name
  qsizetype size;     // bytes saved
  bool saved;
};

void PrintTo(const LimitCase& c, std::ostream* out) { *out << c.label; }

class SavePastASizeLimit : public ::testing::TestWithParam<LimitCase> {};

// A save past the limit fails with one line that names the file and says why, and leaves
// the old file byte for byte, or no file where there was none, and no temporary file. A
// save of exactly the limit is whole and succeeds. The name holds a newline, which the
// line spells as "\n".
TEST_P(SavePastASizeLimit, FailsWithOneLineAndLeavesTheOldFileWhole) {
  const LimitCase& c = GetParam();
  QTemporaryDir folder;
  const QString name = QStringLiteral("plan\n1.dat");
  const QString target = folder.filePath(name);
  const QByteArray old(3 * kLimit, 'o');
  if (c.existing) {
    ASSERT_NO_FATAL_FAILURE(testing::WriteFileBytes(target, old));
    ASSERT_EQ(testing::ReadFileBytes(target), old) << "the old file was not written whole";
  }
  const QByteArray bytes(c.size, 'n');

  const auto save = [&] {
    QString failure;
    const bool saved = SaveFileAtomically(target, bytes, &failure);
    std::fputs(failure.toUtf8().constData(), stdout);
    return saved ? 0 : 1;
  };
  const std::optional<testing::ChildOutcome> outcome =
      testing::RunInChild(testing::FileSizeLimit(static_cast<rlim_t>(kLimit)), save);
  ASSERT_TRUE(outcome.has_value()) << "no child process under a file-size limit";

  if (c.saved) {
    EXPECT_EQ(outcome->exitCode, 0) << outcome->output;
    EXPECT_EQ(outcome->output, "");
    EXPECT_EQ(testing::ReadFileBytes(target), bytes);
  } else {
    EXPECT_EQ(outcome->exitCode, 1);
    const QString line = messagetext::NameInMessage(folder.path()) + "/plan\\n1.dat cannot be written (File too large)";
    EXPECT_EQ(outcome->output, line.toStdString());
    EXPECT_EQ(testing::ReadFileBytes(target), c.existing ? old : QByteArray());
  }
  EXPECT_EQ(FolderEntries(folder.path()), c.existing || c.saved ? QStringList{name} : QStringList{});
}

INSTANTIATE_TEST_SUITE_P(
    SaveFileAtomically, SavePastASizeLimit,
    ::testing::Values(LimitCase{"OverAnOldFile", true, 25 * kLimit, false},
                      LimitCase{"ANewFile", false, 25 * kLimit, false},
                      LimitCase{"OneByteTooMany", true, kLimit + 1, false},
                      LimitCase{"ExactlyTheLimit", true, kLimit, true}),
    ::testing::PrintToStringParamName());

}  // namespace
}  // namespace safefile
