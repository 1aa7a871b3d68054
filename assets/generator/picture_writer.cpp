#include "assets/generator/picture_writer.h"

#include <QBuffer>
#include <QByteArray>

#include <cstring>

#include "safefile/name_in_message.h"
#include "safefile/save_file_atomically.h"

namespace umbrane::generator {
namespace {

bool CannotWrite(const QString& path, const QString& why, QString* failure) {
  *failure = QStringLiteral("cannot write ") + safefile::NameInMessage(path) + QStringLiteral(" (") + why +
             QLatin1Char(')');
  return false;
}

// Saved like every file of the project, so a full disk or a size limit fails the build step
// instead of leaving a cut picture in place.
bool SaveBytes(const QByteArray& bytes, const QString& path, QString* failure) {
  QString refusal;
  int systemError = 0;
  if (safefile::SaveFileAtomically(path, bytes, &refusal, &systemError)) return true;
  // The system's word for a failed step ("File too large"); the save's own phrase when it
  // refused by itself (a target that is not a regular file).
  return CannotWrite(path, systemError > 0 ? QString::fromLocal8Bit(std::strerror(systemError)) : refusal, failure);
}

// The picture is encoded in memory first, then saved.
bool WriteImage(const QImage& image, const QString& path, const char* format, int quality, QString* failure) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, format, quality)) {
    return CannotWrite(path, QStringLiteral("the picture cannot be encoded"), failure);
  }
  return SaveBytes(bytes, path, failure);
}

}  // namespace

bool WritePng(const QImage& image, const QString& path, QString* failure) {
  return WriteImage(image, path, "PNG", -1, failure);
}

bool WriteJpeg(const QImage& image, const QString& path, QString* failure) {
  // Text pages: a high quality keeps the strokes of small kanji free of ringing.
  constexpr int kManualPageQuality = 92;
  return WriteImage(image.convertToFormat(QImage::Format_RGB32), path, "JPEG", kManualPageQuality, failure);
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
  for (int y = 0; y < argb.height(); ++y) {
    for (int x = 0; x < argb.width(); ++x) picture.pixels.push_back(argb.pixel(x, y));
  }
  const std::vector<std::uint8_t> bytes = EncodePointerFile(picture, kind);
  if (bytes.empty()) return CannotWrite(path, QStringLiteral("the picture cannot be encoded"), failure);
  return SaveBytes(QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size())),
                   path, failure);
}

}  // namespace umbrane::generator
