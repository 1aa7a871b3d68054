// A picture the tools save is saved whole or not at all, and a failure is the tool's one
// line: also when the picture's encoder refuses it, whose library (libpng) writes its fatal
// error on standard error itself, around Qt. Its words become the line's reason instead of
// lines of their own before it; words said while a step went well are said all the same.
#include <QByteArray>
#include <QImage>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <optional>
#include <string>

#include "core/testing/child_process.h"
#include "safefile/name_in_message.h"
#include "safefile/picture_save.h"
#include "safefile/standard_error_held.h"
#include "safefile/testing/scratch_files.h"

namespace safefile {
namespace {

namespace testing = umbrane::testing;

// Runs `work` in a child whose standard error goes where its standard output goes, so the
// outcome's output is everything the child said, in order.
std::optional<testing::ChildOutcome> SayingEverythingOnOneStream(const std::function<int()>& work) {
  return testing::RunInChild([] { return dup2(STDOUT_FILENO, STDERR_FILENO) == STDERR_FILENO; }, work);
}

// A picture wider than the PNG format takes: the encoder refuses it, and libpng says why on
// standard error. The save fails with one line that ends in libpng's words, says nothing
// else, and leaves the old file as it was with nothing beside it.
TEST(SavePicture, APictureItsEncoderRefusesFailsInOneLineWithTheEncodersWords) {
  QTemporaryDir folder;
  const QString target = folder.filePath(QStringLiteral("wide\n%1.png"));
  const QByteArray old("the earlier picture");
  ASSERT_NO_FATAL_FAILURE(testing::WriteFileBytes(target, old));

  const std::optional<testing::ChildOutcome> child = SayingEverythingOnOneStream([&] {
    QImage tooWide(1'000'001, 1, QImage::Format_ARGB32);
    tooWide.fill(Qt::white);
    QString failure;
    const bool saved = SavePicture(tooWide, target, "PNG", &failure);
    std::fputs(failure.toLocal8Bit().constData(), stdout);
    return saved ? 0 : 1;
  });
  ASSERT_TRUE(child.has_value());
  EXPECT_EQ(child->exitCode, 1);
  const std::string start = "cannot write " + NameInMessage(target).toStdString() +
                            " (the picture cannot be encoded as PNG: libpng error: ";
  EXPECT_EQ(child->output.compare(0, start.size(), start), 0) << child->output;
  EXPECT_EQ(child->output.find('\n'), std::string::npos) << "more than the one line:\n" << child->output;
  EXPECT_EQ(child->output.back(), ')') << child->output;
  EXPECT_EQ(testing::ReadFileBytes(target), old);
  EXPECT_EQ(testing::FolderEntries(folder.path()), QStringList{QStringLiteral("wide\n%1.png")});
}

// What a step says while held: taken as a failure's reason, it is not said again; left, it
// is said when the step ends, as it would have been.
TEST(StandardErrorHeld, WordsTakenAreNotSaidAgainAndWordsLeftAreSaid) {
  const struct {
    const char* what;
    bool taken;
    std::string said;
  } cases[] = {
      {"taken", true, "taken: the last line|after\n"},
      {"left", false, "an early line\nthe last line\nafter\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::optional<testing::ChildOutcome> child = SayingEverythingOnOneStream([&] {
      QString taken;
      {
        StandardErrorHeld held;
        std::fputs("an early line\nthe last line\n", stderr);
        if (c.taken) taken = held.TakeLastLine();
      }
      if (c.taken) std::printf("taken: %s|", taken.toLocal8Bit().constData());
      std::fflush(stdout);
      std::fputs("after\n", stderr);
      return 0;
    });
    ASSERT_TRUE(child.has_value());
    EXPECT_EQ(child->exitCode, 0);
    EXPECT_EQ(child->output, c.said);
  }
}

}  // namespace
}  // namespace safefile
