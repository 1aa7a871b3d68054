/*
 * Builds a 24-bit BMP in memory, headers first and then the pixel rows, and saves the finished
 * bytes in one atomic step.
 */
#include "platform/bmp_writer.h"

#include "safefile/save_file_atomically.h"

#include <cstdint>

namespace umbrane {
namespace {

constexpr int kFileHeaderSize = 14;
constexpr int kInfoHeaderSize = 40;
constexpr std::uint32_t kPixelsPerMeter = 3780;

// Low byte first, as BMP requires on every machine: 3780, or 0x0EC4, becomes C4 0E, and PutU32
// adds 00 00.
void PutU16(QByteArray& bytes, std::uint32_t value) {
  bytes.append(static_cast<char>(value & 0xFF));
  bytes.append(static_cast<char>((value >> 8) & 0xFF));
}

void PutU32(QByteArray& bytes, std::uint32_t value) {
  PutU16(bytes, value & 0xFFFF);
  PutU16(bytes, value >> 16);
}

}  // namespace

QByteArray EncodeBmp24(const QImage& source) {
  // This format gives one QRgb per pixel, which the row cast below depends on.
  const QImage image = source.convertToFormat(QImage::Format_RGB32);
  const std::uint32_t width = static_cast<std::uint32_t>(image.width());
  const std::uint32_t height = static_cast<std::uint32_t>(image.height());
  // Rounds up to a multiple of 4: a width of 5 needs 15 bytes and gets 16, a width of 4 stays at
  // 12.
  const std::uint32_t rowBytes = (width * 3 + 3) / 4 * 4;
  const std::uint32_t pixelBytes = rowBytes * height;
  const std::uint32_t offset = kFileHeaderSize + kInfoHeaderSize;

  QByteArray bytes;
  bytes.reserve(static_cast<qsizetype>(offset + pixelBytes));
  bytes.append("BM", 2);
  PutU32(bytes, offset + pixelBytes);
  PutU32(bytes, 0);  // reserved
  PutU32(bytes, offset);
  PutU32(bytes, kInfoHeaderSize);
  PutU32(bytes, width);
  PutU32(bytes, height);  // positive: rows run bottom-up
  PutU16(bytes, 1);       // planes
  PutU16(bytes, 24);      // bits per pixel
  PutU32(bytes, 0);       // no compression
  PutU32(bytes, pixelBytes);
  PutU32(bytes, kPixelsPerMeter);
  PutU32(bytes, kPixelsPerMeter);
  PutU32(bytes, 0);  // colours used
  PutU32(bytes, 0);  // important colours
  // Starts with the bottom row, matching the positive height in the header.
  for (int y = image.height() - 1; y >= 0; --y) {
    const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      bytes.append(static_cast<char>(qBlue(row[x])));
      bytes.append(static_cast<char>(qGreen(row[x])));
      bytes.append(static_cast<char>(qRed(row[x])));
    }
    // Fills the row up to rowBytes, one zero byte for a width of 5; without it later rows would be
    // read shifted.
    for (std::uint32_t pad = width * 3; pad < rowBytes; ++pad) bytes.append('\0');
  }
  return bytes;
}

bool WriteBmp24(const QImage& image, const QString& path, int* systemError) {
  return safefile::SaveFileAtomically(path, EncodeBmp24(image), nullptr, systemError);
}

}  // namespace umbrane
