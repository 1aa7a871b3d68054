// The window's saves under the file-size limit as a user's shell leaves it (`ulimit -f`): the
// limit's signal is then at its default, which ends the process at the first write past the
// limit, with every unsaved edit in the windows gone. The program's start ignores that
// signal, so such a write fails as a full disk does: the window says why, the old file stays
// byte for byte, no temporary file is left, and the window goes on working.

#include <sys/resource.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "core/testing/child_process.h"
#include "datafiles/project_file.h"
#include "edited_window_fixture.h"
#include "mainwindow/program_start.h"
#include "safefile/testing/scratch_files.h"
#include "samples/sample_project.h"

namespace umbrane {
namespace {

// Far smaller than the sample project's text and the plan's picture, far larger than the
// old files the saves are to replace.
constexpr rlim_t kLimit = 512;

// The texts the child printed, each ended by a zero byte (a message may hold a newline).
std::vector<std::string> PrintedMessages(const std::string& output) {
  std::vector<std::string> messages;
  for (std::size_t start = 0, end; (end = output.find('\0', start)) != std::string::npos; start = end + 1) {
    messages.push_back(output.substr(start, end - start));
  }
  return messages;
}

using WindowSavesUnderSizeLimitTest = EditedWindowTest;

TEST_F(WindowSavesUnderSizeLimitTest, AProjectAndAPictureTooLargeFailWithTheirReasonAndTheWindowGoesOn) {
  Open();
  window().ReadSampleDataMemu_Click();
  const QByteArray project = QByteArray::fromStdString(FormatProjectText(SampleProjectData()));
  ASSERT_GT(static_cast<rlim_t>(project.size()), kLimit) << "the project fits under the limit, which then holds back nothing";
  ASSERT_NO_FATAL_FAILURE(Write("site.dat", "old project"));
  ASSERT_NO_FATAL_FAILURE(Write("plan.bmp", "old picture"));

  const std::optional<testing::ChildOutcome> child = testing::RunInChild(testing::ShellFileSizeLimit(kLimit), [this] {
    PrepareProgramProcess();
    dialogs_->QueueMessageAnswer(MessageResult::kOk);  // overwrite site.dat
    SaveProjectAs("site.dat");
    dialogs_->QueueMessageAnswer(MessageResult::kOk);  // overwrite plan.bmp
    SavePlanPictureAs("plan.bmp");
    // The same window saves again once the limit is lifted.
    if (!testing::LiftFileSizeLimit()) return 3;
    SaveProjectAs("after.dat");
    for (const QString& message : Messages()) {
      const QByteArray text = message.toUtf8();
      std::fwrite(text.constData(), 1, static_cast<std::size_t>(text.size()) + 1, stdout);  // with its zero byte
    }
    return 0;
  });
  ASSERT_TRUE(child.has_value()) << "the child could not be started under the limit";
  ASSERT_EQ(child->exitCode, 0) << "the program was ended (by the file-size limit's signal) or could not lift the limit";

  const std::string failed = "保存できませんでした。\nファイルの大きさの上限を超えています。";
  EXPECT_EQ(PrintedMessages(child->output),
            (std::vector<std::string>{"同じファイル名があります上書きしますか？", failed, "既存ファイルに上書きしますか？", failed}));
  EXPECT_EQ(Bytes("site.dat"), "old project");
  EXPECT_EQ(Bytes("plan.bmp"), "old picture");
  EXPECT_EQ(Bytes("after.dat"), project);
  EXPECT_EQ(testing::FolderEntries(folder_.path()), (QStringList{"after.dat", "ico", "plan.bmp", "site.dat"}))
      << "a temporary file of a failed save is left";
}

}  // namespace
}  // namespace umbrane
