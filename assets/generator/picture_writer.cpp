/*
 * Passes finished images to the safefile savers as PNG, JPEG or pointer files. Only pointer
 * pictures are encoded here in memory first, so one that cannot be encoded never reaches its
 * saver.
 */
#include "assets/generator/picture_writer.h"

#include <QByteArray>

#include "safefile/picture_save.h"

namespace umbrane::generator {

bool WritePng(const QImage& image, const QString& path, QString* failure) {
  return safefile::SavePicture(image, path, "PNG", failure);
}

bool WriteJpeg(const QImage& image, const QString& path, QString* failure) {
  // Text pages: a high quality keeps the strokes of small kanji free of ringing.
  constexpr int kManualPageQuality = 92;
  // JPEG has no alpha channel, so the image is made opaque first; a fully transparent black pixel
  // comes out black.
  return safefile::SavePicture(image.convertToFormat(QImage::Format_RGB32), path, "JPEG", failure, kManualPageQuality);
}

bool WritePointer(const QImage& image, PointerFileKind kind, QPoint hotSpot, const QString& path,
                  QString* failure) {
  const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
  PointerPicture picture;
  picture.width = argb.width();
  picture.height = argb.height();
  picture.hotSpotX = hotSpot.x();
  picture.hotSpotY = hotSpot.y();
  picture.pixels.reserve(static_cast<std::size_t>(argb.width() * argb.height()));
  // Rows run from the top, so pixel (x, y) lands at index y * width + x: in a picture 32 wide, (5,
  // 2) becomes entry 69.
  for (int y = 0; y < argb.height(); ++y) {
    for (int x = 0; x < argb.width(); ++x) picture.pixels.push_back(argb.pixel(x, y));
  }
  const std::vector<std::uint8_t> bytes = EncodePointerFile(picture, kind);
  // Empty output means the encoding failed; `failure` must point to a string to receive the
  // reason.
  if (bytes.empty()) {
    *failure = safefile::CannotWritePicture(path, QStringLiteral("the picture cannot be encoded"));
    return false;
  }
  return safefile::SaveEncodedPicture(
      QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size())), path, failure);
}

}  // namespace umbrane::generator
