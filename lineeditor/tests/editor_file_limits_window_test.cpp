// What the editor opens from a user's machine beyond the built-in samples: camera-sized
// photographs, pictures beyond its limit, and special files in place of a picture or of
// line data, none of which may freeze the window.
#include <QImage>
#include <QPainter>

#include "core/testing/unwritten_pipe.h"
#include "lineeditor/image_file_rule.h"
#include "lineeditor/input_line_frm.h"
#include "lineeditor/tests/opened_editor_fixture.h"
#include "platform/dialogs.h"
#include "platform/picture_box.h"
#include "platform/user_scale.h"

namespace umbrane {
namespace {

const QString kUnreadable = QStringLiteral("ファイルを読み込めませんでした。");
const QString kTooLarge =
    QStringLiteral("画像が大きすぎて読み込めません。縦横とも10000ピクセル以下の画像にして下さい。");

// A colour photograph of these sides with something in it: a gradient sky and a few boxes.
QImage Photograph(int width, int height) {
  QImage picture(width, height, QImage::Format_RGB32);
  QPainter painter(&picture);
  QLinearGradient sky(0, 0, 0, height);
  sky.setColorAt(0, QColor(120, 160, 220));
  sky.setColorAt(1, QColor(200, 190, 170));
  painter.fillRect(picture.rect(), sky);
  for (int k = 0; k < 6; ++k) {
    painter.fillRect(width / 8 * (k + 1), height / 3, width / 12, height / 2, QColor(60 + 30 * k, 80, 90));
  }
  return picture;
}

class EditorFileLimitsTest : public OpenedEditorTest {
 protected:
  void OpenPicture(InputLineFrm& editor, const QString& name) {
    dialogs_->QueueOpenAnswer(FileDialogResult::Chosen(FolderPath(name)));
    Choose(editor.OPenPhotoMenu);
  }
};

// Qt's own allocation limit refuses pictures above about 33.5 million pixels in 32-bit
// colour; the editor opens every picture up to its own limit of 10000 px a side.
TEST_F(EditorFileLimitsTest, CameraSizedPhotographsOpen) {
  struct Case {
    const char* name;
    int width;
    int height;
  };
  const Case cases[] = {{"camera.jpg", 7360, 4912}, {"square.JPG", 6000, 6000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(Photograph(c.width, c.height).save(FolderPath(c.name), "JPEG", 90));
  }
  InputLineFrm& editor = EditorWithSample(1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OpenPicture(editor, c.name);
    EXPECT_EQ(editor.PhotoPic2.Picture().size(), QSize(c.width, c.height));
    EXPECT_EQ(editor.Caption(), QStringLiteral("３D写真/") + c.name);
    EXPECT_EQ(State().lines.gEachTopAreaNumber, 0);
    // The picture's top left pixel is the image point (-W/2, H/2).
    const UserScale& scale = editor.PhotoPic->canvas().Scaling();
    EXPECT_EQ(scale.ToDeviceX(-c.width / 2.0), 0);
    EXPECT_EQ(scale.ToDeviceY(c.height / 2.0), 0);
  }
  EXPECT_TRUE(Messages().empty());
}

// A picture with a side beyond the limit is named too large and changes nothing; the
// limit itself opens.
TEST_F(EditorFileLimitsTest, APictureBeyondTheLimitIsNamedTooLarge) {
  ASSERT_TRUE(Photograph(kLargestPictureSide + 1, 8).save(FolderPath("wide.bmp")));
  ASSERT_TRUE(Photograph(8, kLargestPictureSide + 1).save(FolderPath("tall.jpg"), "JPEG"));
  ASSERT_TRUE(Photograph(kLargestPictureSide, 8).save(FolderPath("widest.bmp")));
  InputLineFrm& editor = EditorWithSample(1);
  for (const char* name : {"wide.bmp", "tall.jpg"}) {
    SCOPED_TRACE(name);
    OpenPicture(editor, QString::fromLatin1(name));
    EXPECT_EQ(State().lines.gEachTopAreaNumber, 7);
    EXPECT_EQ(editor.PhotoPic2.Picture().width(), 780);
  }
  EXPECT_EQ(Messages(), std::vector<QString>(2, kTooLarge));
  OpenPicture(editor, "widest.bmp");
  EXPECT_EQ(editor.PhotoPic2.Picture().size(), QSize(kLargestPictureSide, 8));
  EXPECT_EQ(Messages().size(), 2u);
}

// A named pipe that nobody writes to, given as a picture or as line data, is refused at
// once; the window neither waits on it nor changes.
TEST_F(EditorFileLimitsTest, APipeInPlaceOfAFileIsRefusedWithoutWaiting) {
  InputLineFrm& editor = EditorWithSample(1);
  for (const char* name : {"pipe.jpg", "pipe.dat"}) {
    SCOPED_TRACE(name);
    testing::UnwrittenPipe pipe(FolderPath(QString::fromLatin1(name)).toStdString());
    ASSERT_TRUE(pipe.Made());
    testing::PipeWaitGuard guard(pipe.Path());
    dialogs_->QueueOpenAnswer(FileDialogResult::Chosen(FolderPath(QString::fromLatin1(name))));
    Choose(QByteArray(name).endsWith(".jpg") ? editor.OPenPhotoMenu : editor.OpenDataMenu);
    EXPECT_FALSE(guard.Waited());
    EXPECT_EQ(State().lines.gEachTopAreaNumber, 7);
    EXPECT_EQ(editor.PhotoPic2.Picture().width(), 780);
  }
  EXPECT_EQ(Messages(), std::vector<QString>(2, kUnreadable));
}

}  // namespace
}  // namespace umbrane
