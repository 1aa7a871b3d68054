#include "assets/generator/picture_writer.h"

#include <QSaveFile>

namespace umbrane::generator {
namespace {

bool WriteImage(const QImage& image, const QString& path, const char* format, int quality) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return false;
  if (!image.save(&file, format, quality)) {
    file.cancelWriting();
    return false;
  }
  return file.commit();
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
  return WritePointerFile(path.toStdString(), picture, kind);
}

}  // namespace umbrane::generator
