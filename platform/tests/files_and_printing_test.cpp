/*
 * Follows pictures out to files and back: 24-bit BMP bytes, pointer files, and a window printed to
 * PDF. The BMP test compares the encoder's bytes field by field and then lets Qt decode them. The
 * pointer test writes encoded cursor and icon files into a temporary folder and loads them again.
 * Temporary folders keep the tests apart and are removed when their objects go out of scope.
 */
#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>

#include "platform/pointer_file.h"
#include "platform/bmp_writer.h"
#include "platform/label.h"
#include "platform/picture_box.h"
#include "platform/pointer_cursor.h"
#include "platform/window_printing.h"
#include "safefile/testing/scratch_files.h"

namespace umbrane {
namespace {

using testing::WriteFileBytes;

// The QByteArray makes its own copy of the bytes, so the local vector may end with the function.
QByteArray EncodedPointerFile(const PointerPicture& picture, PointerFileKind kind) {
  const std::vector<std::uint8_t> bytes = EncodePointerFile(picture, kind);
  return QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
}

// Reads four bytes, lowest first. Each goes through uint8_t because a plain char may be negative
// and would smear its sign over the higher bits. The top byte is widened to 32 bits unsigned
// before the shift, as shifting it by 24 in an int could overflow.
std::uint32_t U32At(const QByteArray& bytes, int at) {
  return static_cast<std::uint8_t>(bytes[at]) | static_cast<std::uint8_t>(bytes[at + 1]) << 8 |
         static_cast<std::uint8_t>(bytes[at + 2]) << 16 |
         static_cast<std::uint32_t>(static_cast<std::uint8_t>(bytes[at + 3])) << 24;
}

TEST(BmpWriter, HeadersAndBottomUpPaddedRows) {
  // The channel values 1 to 18 are all different, so any swapped channel, pixel or row shows up in
  // the byte comparison.
  QImage image(3, 2, QImage::Format_RGB32);
  image.setPixel(0, 0, qRgb(1, 2, 3));
  image.setPixel(1, 0, qRgb(4, 5, 6));
  image.setPixel(2, 0, qRgb(7, 8, 9));
  image.setPixel(0, 1, qRgb(10, 11, 12));
  image.setPixel(1, 1, qRgb(13, 14, 15));
  image.setPixel(2, 1, qRgb(16, 17, 18));
  const QByteArray bytes = EncodeBmp24(image);
  // The headers take 14 + 40 = 54 bytes and the two rows 24, which makes the 78 checked below as
  // the file size.
  ASSERT_EQ(bytes.size(), 54 + 2 * 12);  // rows of 9 bytes padded to 12
  EXPECT_EQ(bytes.left(2), QByteArray("BM"));
  EXPECT_EQ(U32At(bytes, 2), 78u);
  EXPECT_EQ(U32At(bytes, 10), 54u);
  EXPECT_EQ(U32At(bytes, 14), 40u);
  EXPECT_EQ(U32At(bytes, 18), 3u);
  EXPECT_EQ(U32At(bytes, 22), 2u);  // positive height: bottom-up
  // Two 16-bit fields read as one number: 1 plane in the low half, 24 bits per pixel in the high
  // half.
  EXPECT_EQ(U32At(bytes, 26), 1u | (24u << 16));
  EXPECT_EQ(U32At(bytes, 30), 0u);
  EXPECT_EQ(U32At(bytes, 34), 24u);
  // Pixels per metre: 96 DPI / 0.0254 is about 3780.
  EXPECT_EQ(U32At(bytes, 38), 3780u);
  EXPECT_EQ(U32At(bytes, 42), 3780u);
  // First stored row is the image's bottom row, each pixel blue, green, red.
  const QByteArray pixels = bytes.mid(54);
  // The length is passed because the row ends in zero bytes, where a plain C string would stop.
  EXPECT_EQ(pixels.left(12), QByteArray("\x0c\x0b\x0a\x0f\x0e\x0d\x12\x11\x10\x00\x00\x00", 12));
  EXPECT_EQ(pixels.mid(12, 12), QByteArray("\x03\x02\x01\x06\x05\x04\x09\x08\x07\x00\x00\x00", 12));
  // Qt reads it back as the same picture.
  QImage back;
  ASSERT_TRUE(back.loadFromData(bytes, "BMP"));
  EXPECT_EQ(back.convertToFormat(QImage::Format_RGB32), image);
}

TEST(BmpWriter, AFailedWriteLeavesTheOldFile) {
  QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("Picture1.bmp"));
  QImage image(4, 4, QImage::Format_RGB32);
  image.fill(Qt::white);
  ASSERT_TRUE(WriteBmp24(image, path));
  // Four pixels take 12 bytes, already a multiple of 4, so these rows need no padding.
  EXPECT_EQ(QFile(path).size(), 54 + 4 * 12);
  // The system's code of the failed step comes back for the window's message.
  int systemError = 0;
  // The subfolder does not exist, so the write fails with "no such file or directory".
  EXPECT_FALSE(WriteBmp24(image, folder.filePath(QStringLiteral("missing/Picture1.bmp")), &systemError));
  EXPECT_EQ(systemError, ENOENT);
}

TEST(PointerCursor, CursorKeepsItsStoredHotSpotAndAnIconUsesItsCentre) {
  QTemporaryDir folder;
  PointerPicture picture;
  picture.width = 32;
  picture.height = 32;
  // Zero is fully transparent, so apart from the tip set below the picture is empty.
  picture.pixels.assign(32 * 32, 0);
  picture.pixels[2 * 32 + 2] = 0xFFFF0000u;  // a red pen tip at (2, 2)
  // Off centre on purpose: the cursor file has to return (5, 7), while the icon file made from the
  // same picture gives 32 / 2 = 16 on both axes.
  picture.hotSpotX = 5;
  picture.hotSpotY = 7;
  const QString cursorPath = folder.filePath(QStringLiteral("Magnify.cur"));
  const QString iconPath = folder.filePath(QStringLiteral("RedPen.ICO"));
  // A fatal assertion inside a helper ends just that helper; this macro makes it end the test too.
  ASSERT_NO_FATAL_FAILURE(WriteFileBytes(cursorPath, EncodedPointerFile(picture, PointerFileKind::Cursor)));
  ASSERT_NO_FATAL_FAILURE(WriteFileBytes(iconPath, EncodedPointerFile(picture, PointerFileKind::Icon)));

  const auto cursor = LoadPointerImage(cursorPath);
  ASSERT_TRUE(cursor.has_value());
  EXPECT_EQ(cursor->hotSpot, QPoint(5, 7));
  const auto icon = LoadPointerImage(iconPath);
  ASSERT_TRUE(icon.has_value());
  EXPECT_EQ(icon->hotSpot, QPoint(16, 16));
  // The tip lies 14 px left of and above the hot spot: the roof pen's offset.
  EXPECT_EQ(icon->image.pixelColor(2, 2), QColor(255, 0, 0));
  EXPECT_EQ(icon->image.pixelColor(3, 3).alpha(), 0);
  const auto loaded = LoadPointerCursor(iconPath);
  ASSERT_TRUE(loaded.has_value());
  EXPECT_EQ(loaded->hotSpot(), QPoint(16, 16));

  EXPECT_FALSE(LoadPointerCursor(folder.filePath(QStringLiteral("Missing.ICO"))).has_value());
  QFile junk(folder.filePath(QStringLiteral("Junk.cur")));
  ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
  junk.write("not a pointer");
  // Writes the buffered text to disk before the loader opens the file. Unreadable content must
  // give the same empty result as the missing file above.
  junk.close();
  EXPECT_FALSE(LoadPointerCursor(junk.fileName()).has_value());
}

TEST(WindowPrinting, AWindowWithItsPictureBoxPrintsToAPdfPage) {
  QTemporaryDir folder;
  QWidget window;
  // 1016 pixels at 96 DPI are about 10.6 inches, while an A4 page is about 8.3 inches wide.
  window.resize(1016, 722);  // wider than a portrait page at 96 DPI: reduced to fit
  // Declared after the window, the child widgets are destroyed before it, so the window never
  // tries to delete objects that live on the stack.
  PictureBox plan(&window);
  plan.setGeometry(0, 36, 884, 678);
  plan.canvas().FilledBox(0, 0, 883, 677, Rgb(0, 0xC0, 0));
  Label caption(&window, QStringLiteral("日照障害予測"));
  caption.setGeometry(0, 0, 200, 30);
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  const QString pdf = folder.filePath(QStringLiteral("window.pdf"));
  printer.setOutputFileName(pdf);
  ASSERT_TRUE(PrintWindow(window, printer));
  QFile written(pdf);
  ASSERT_TRUE(written.open(QIODevice::ReadOnly));
  const QByteArray bytes = written.readAll();
  EXPECT_TRUE(bytes.startsWith("%PDF"));
  // A lower bound on the size is enough here; the page's drawing is not compared.
  EXPECT_GT(bytes.size(), 2000);
}

}  // namespace
}  // namespace umbrane
