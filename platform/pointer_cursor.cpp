/*
 * Carries a pointer file from disk to a QCursor: the file is decoded into plain pixels, copied
 * into a QImage and paired with its hot spot. A failed read passes through as an empty optional.
 */
#include "platform/pointer_cursor.h"

#include <QFile>
#include <QPixmap>

#include "platform/pointer_file.h"

namespace umbrane {

std::optional<PointerImage> LoadPointerImage(const QString& path) {
  const std::optional<PointerPicture> picture =
      ReadPointerFile(QFile::encodeName(path).toStdString());
  if (!picture || picture->width <= 0 || picture->height <= 0) return std::nullopt;
  // A new QImage has undefined contents, so the loops below must write every pixel.
  QImage image(picture->width, picture->height, QImage::Format_ARGB32);
  for (int y = 0; y < picture->height; ++y) {
    for (int x = 0; x < picture->width; ++x) image.setPixel(x, y, picture->PixelAt(x, y));
  }
  return PointerImage{image, QPoint(picture->hotSpotX, picture->hotSpotY)};
}

std::optional<QCursor> LoadPointerCursor(const QString& path) {
  const std::optional<PointerImage> pointer = LoadPointerImage(path);
  if (!pointer) return std::nullopt;
  return ToCursor(*pointer);
}

QCursor ToCursor(const PointerImage& pointer) {
  return QCursor(QPixmap::fromImage(pointer.image), pointer.hotSpot.x(), pointer.hotSpot.y());
}

}  // namespace umbrane
