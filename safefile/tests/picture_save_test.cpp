// A picture the tools save is saved whole or not at all, and a failure is the tool's one
// line: also when the picture's encoder refuses it, whose library (libpng) writes its fatal
// error on standard error itself, around Qt. Its words become the line's reason instead of
// lines of their own before it.
#include <QByteArray>
#include <QImage>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>

#include "core/testing/child_process.h"
#include "safefile/name_in_message.h"
#include "safefile/picture_save.h"
#include "safefile/testing/scratch_files.h"
#include "safefile/tests/saying_everything_on_one_stream.h"

namespace safefile {
namespace {

namespace testing = umbrane::testing;

// A picture wider than the PNG format takes: the encoder refuses it, and libpng says why on
// standard error. The save fails with one line that ends in libpng's words, says nothing
// else, and leaves the old file as it was with nothing beside it.
TEST(SavePicture, APictureItsEncoderRefusesFailsInOneLineWithTheEncodersWords) {
  QTemporaryDir folder;
  const QString target = folder.filePath(QStringLiteral("wide\n%1.png"));
  const QByteArray old("the earlier picture");
  ASSERT_NO_FATAL_FAILURE(testing::WriteFileBytes(target, old));

  const std::optional<testing::ChildOutcome> child = testing::SayingEverythingOnOneStream([&] {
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

}  // namespace
}  // namespace safefile
