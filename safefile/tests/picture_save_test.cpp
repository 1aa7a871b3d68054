// A picture the tools save is saved whole or not at all, and a failure is the tool's one
// line: also when the picture's encoder refuses it, whose library (libpng) writes its fatal
// error on standard error itself, around Qt. Its words become the line's reason instead of
// lines of their own before it. The folder the pictures go in is made by the save's own walk.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

#include "core/testing/child_process.h"
#include "core/testing/skipped_case.h"
#include "messagetext/name_in_message.h"
#include "safefile/picture_save.h"
#include "safefile/save_file_atomically.h"
#include "safefile/testing/scratch_files.h"
#include "safefile/tests/another_user.h"
#include "processstart/testing/saying_everything_on_one_stream.h"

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
  const std::string start = "cannot write " + messagetext::NameInMessage(target).toStdString() +
                            " (the picture cannot be encoded as PNG: libpng error: ";
  EXPECT_EQ(child->output.compare(0, start.size(), start), 0) << child->output;
  EXPECT_EQ(child->output.find('\n'), std::string::npos) << "more than the one line:\n" << child->output;
  EXPECT_EQ(child->output.back(), ')') << child->output;
  EXPECT_EQ(testing::ReadFileBytes(target), old);
  EXPECT_EQ(testing::FolderEntries(folder.path()), QStringList{QStringLiteral("wide\n%1.png")});
}

// A picture that is not saved for a reason of its own: the line says that reason, in the
// save's own words where the save refused by itself (never the system's words for a number
// that is none), and nothing is written.
TEST(SavePicture, APictureNotSavedForAReasonOfItsOwnSaysThatReason) {
  QTemporaryDir folder;
  const QString aFolderInItsPlace = folder.filePath(QStringLiteral("folder.png"));
  ASSERT_TRUE(QDir().mkdir(aFolderInItsPlace));
  QString saveOwnRefusal;
  ASSERT_FALSE(SaveFileAtomically(aFolderInItsPlace, QByteArray("bytes"), &saveOwnRefusal));
  QImage picture(4, 4, QImage::Format_ARGB32);
  picture.fill(Qt::white);
  const struct {
    const char* what;
    QImage picture;
    QString path;
    QString line;
  } cases[] = {
      {"a null picture", QImage(), folder.filePath(QStringLiteral("null.png")),
       "cannot write " + messagetext::NameInMessage(folder.filePath(QStringLiteral("null.png"))) + " (there is no picture to save)"},
      {"a folder in the picture's place", picture, aFolderInItsPlace, saveOwnRefusal},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    QString failure;
    EXPECT_FALSE(SavePicture(c.picture, c.path, "PNG", &failure));
    EXPECT_EQ(failure.toStdString(), c.line.toStdString());
  }
  EXPECT_EQ(testing::FolderEntries(folder.path()), QStringList{QStringLiteral("folder.png")});
}

// The tools' output folder is made with the folders it is in, or refused in the tool's line
// that names it: with the system's reason, or with the walk's own refusal for another user's
// link on the way, before anything is made where that link leads.
TEST(MakeOutputFolder, MakesTheFolderWithItsParentsOrSaysWhyNot) {
  QTemporaryDir folder;
  const QString scratch = folder.path();
  ASSERT_NO_FATAL_FAILURE(testing::WriteFileBytes(scratch + "/plain", QByteArray("a file, not a folder")));
  const QString leadsHere = scratch + "/leads-here";
  ASSERT_TRUE(QDir().mkdir(leadsHere));
  const bool root = geteuid() == 0;
  if (root) {
    ASSERT_EQ(symlink(QFile::encodeName(leadsHere).constData(), QFile::encodeName(scratch + "/link").constData()), 0);
    ASSERT_EQ(lchown(QFile::encodeName(scratch + "/link").constData(), testing::kStranger, static_cast<gid_t>(-1)), 0);
  }
  const struct {
    const char* what;
    QString path;
    bool rootOnly;
    QString line;
  } cases[] = {
      {"folders made", scratch + "/made/in/made", false, {}},
      {"a file on the way", scratch + "/plain/pictures", false,
       "cannot create " + messagetext::NameInMessage(scratch + "/plain/pictures") + " (" +
           QString::fromLocal8Bit(std::strerror(ENOTDIR)) + ")"},
      {"another user's link on the way", scratch + "/link/gen/ico", true,
       "cannot create " + messagetext::NameInMessage(scratch + "/link/gen/ico") + " (the symbolic link " +
           messagetext::NameInMessage(scratch + "/link") + " is another user's and is not followed)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.rootOnly && !root) {
      testing::SkipCase(c.what, "only root makes a link another user's");
      continue;
    }
    QString failure;
    EXPECT_EQ(MakeOutputFolder(c.path, &failure), c.line.isEmpty());
    EXPECT_EQ(failure.toStdString(), c.line.toStdString());
    EXPECT_EQ(QFileInfo(c.path).isDir(), c.line.isEmpty());
  }
  EXPECT_EQ(testing::FolderEntries(leadsHere), QStringList{}) << "made where another user's link leads";
}

}  // namespace
}  // namespace safefile
