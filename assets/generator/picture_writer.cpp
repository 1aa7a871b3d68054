#include "assets/generator/picture_writer.h"

#include <QBuffer>
#include <QByteArray>

#include "safefile/save_file_atomically.h"

namespace umbrane::generator {
namespace {

// The picture is encoded in memory and saved like every file of the project, so a full
// disk or a size limit fails the build step instead of leaving a cut picture in place.
bool WriteImage(const QImage& image, const QString& path, const char* format, int quality) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, format, quality)) return false;
  return safefile::SaveFileAtomically(path, bytes);
}

}  // namespace

bool WritePng(const QImage& image, const QString& path) {
  return WriteImage(image, path, "PNG", -1);
}

bool WriteJpeg(const QImage& image, const QString& path) {
  // Text pages: a high quality keeps the strokes of small kanji free of ringing.
  constexpr int kManualPageQuality = 92;
  return WriteImage(image.convertToFormat(QImage::Format_RGB32), path, "JPEG",
                    kManualPageQuality);
}

bool WritePointer(const QImage& image, PointerFileKind kind, QPoint hotSpot, const QString& path) {
  const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
  PointerPicture picture;
  picture.width = argb.width();
  picture.height = argb.height();
  picture.hotSpotX = hotSpot.x();
  picture.hotSpotY = hotSpot.y();
  picture.pixels.reserve(static_cast<std::size_t>(argb.width() * argb.height()));
  for (int y = 0; y < argb.height(); ++y) {
    for (int x = 0; x < argb.width(); ++x) picture.pixels.push_back(argb.pixel(x, y));
  }
  const std::vector<std::uint8_t> bytes = EncodePointerFile(picture, kind);
  if (bytes.empty()) return false;
  return safefile::SaveFileAtomically(
      path, QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size())));
}

}  // namespace umbrane::generator
