// Reading the picture: PGM by our own parser (its values are the grey levels as they are),
// PNG through QtGui. Anything else is refused, and so are sides of 0 or above 10000 px (the
// largest photograph the editor opens) and files above 256 MiB, which no picture of those
// sides needs but in the plainest PGM: a device or a pipe is read only up to that bound.

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>
#include <QString>

#include <algorithm>
#include <cctype>
#include <string>

#include "autotrace/scenario/picture_reading.h"
#include "commandline/file_failure_line.h"
#include "core/bounded_file_reading.h"
#include "core/picture_allocation.h"
#include "messagetext/name_in_message_bytes.h"
#include "processstart/standard_error_held.h"

namespace umbrane::autotrace_scenario {
namespace {

constexpr int kLargestSide = 10000;
constexpr std::size_t kLargestFile = std::size_t{256} << 20;

void CheckSides(long long width, long long height) {
  if (width < 1 || height < 1) throw ScenarioError("picture sides must be 1.." + std::to_string(kLargestSide) + " px");
  if (width > kLargestSide || height > kLargestSide) {
    throw ScenarioError("picture too large: " + std::to_string(width) + " x " + std::to_string(height) +
                        " px; sides must be 1.." + std::to_string(kLargestSide) + " px");
  }
}

// The PGM header: magic, width, height and maxval, separated by blanks and '#' comments.
class PgmHeader {
 public:
  explicit PgmHeader(const std::string& data) : data_(data) {}

  long long Number(const char* what) {
    SkipBlanksAndComments();
    long long value = 0;
    std::size_t digits = 0;
    while (at_ < data_.size() && std::isdigit(static_cast<unsigned char>(data_[at_])) != 0) {
      if (value < 1000000000) value = value * 10 + (data_[at_] - '0');
      ++at_;
      ++digits;
    }
    if (digits == 0) throw ScenarioError(std::string("PGM header: no ") + what);
    return value;
  }
  // P5: exactly one blank ends the header.
  std::size_t RasterStart() {
    if (at_ >= data_.size() || std::isspace(static_cast<unsigned char>(data_[at_])) == 0) {
      throw ScenarioError("PGM header: no blank before the raster");
    }
    return at_ + 1;
  }

 private:
  void SkipBlanksAndComments() {
    while (at_ < data_.size()) {
      if (std::isspace(static_cast<unsigned char>(data_[at_])) != 0) {
        ++at_;
      } else if (data_[at_] == '#') {
        while (at_ < data_.size() && data_[at_] != '\n' && data_[at_] != '\r') ++at_;
      } else {
        break;
      }
    }
  }

  const std::string& data_;
  std::size_t at_ = 2;
};

GreyPicture ReadPgm(const std::string& data) {
  const bool plain = data[1] == '2';
  PgmHeader header(data);
  const long long width = header.Number("width");
  const long long height = header.Number("height");
  const long long maxval = header.Number("maxval");
  CheckSides(width, height);
  if (maxval != 255) throw ScenarioError("PGM maxval must be 255");
  const std::size_t count = static_cast<std::size_t>(width * height);
  std::vector<std::uint8_t> levels;
  if (plain) {
    // Each value takes a byte at least: a short file's header never reserves the memory
    // of the largest picture.
    levels.reserve(std::min(count, data.size()));
    for (std::size_t i = 0; i < count; ++i) {
      const long long value = header.Number("grey value");
      if (value > 255) throw ScenarioError("PGM grey value above 255");
      levels.push_back(static_cast<std::uint8_t>(value));
    }
  } else {
    const std::size_t start = header.RasterStart();
    if (data.size() < start + count) throw ScenarioError("PGM raster is short");
    levels.assign(data.begin() + static_cast<std::ptrdiff_t>(start),
                  data.begin() + static_cast<std::ptrdiff_t>(start + count));
  }
  return GreyPicture(static_cast<int>(width), static_cast<int>(height), std::move(levels));
}

// The PNG without its transparency chunk, removed in place. Alpha is ignored, and without
// the chunk every pixel decodes to its own colour: a grey picture with a transparent level
// would otherwise read that level as black. A chunk whose length runs past the end is left
// to the decoder.
void RemoveTransparency(std::string& data) {
  constexpr std::size_t kSignature = 8;
  constexpr std::size_t kChunkFrame = 12;  // length, type and checksum
  std::size_t at = kSignature;
  while (at + kChunkFrame <= data.size()) {
    std::size_t length = 0;
    for (std::size_t i = 0; i < 4; ++i) length = length << 8 | static_cast<unsigned char>(data[at + i]);
    if (length > data.size() - at - kChunkFrame) break;
    const std::size_t chunk = kChunkFrame + length;
    if (data.compare(at + 4, 4, "tRNS") == 0) {
      data.erase(at, chunk);
    } else {
      at += chunk;
    }
  }
}

// Grey PNGs are taken as they are; colour, grey with alpha and palette pictures through
// floor((R + G + B) / 3); alpha is ignored.
GreyPicture ReadPng(std::string data) {
  // IHDR: width, height, bit depth and colour type at fixed places after the signature.
  if (data.size() < 26 || data.compare(12, 4, "IHDR") != 0) throw ScenarioError("PNG without a header");
  const int bitDepth = static_cast<unsigned char>(data[24]);
  const int colourType = static_cast<unsigned char>(data[25]);
  const bool palette = colourType == 3;
  if (palette ? bitDepth > 8 : bitDepth != 8) throw ScenarioError("PNG channels must be 8-bit");
  // While the picture is decoded its library's own complaints, which it writes straight to
  // standard error, are held: a refusal says once, on one line, why the picture cannot be
  // read, and a picture read in the end needs none of them.
  processstart::StandardErrorHeld complaints;
  RemoveTransparency(data);
  // The decoder reads the bytes where they are, without a copy.
  QByteArray decoded = QByteArray::fromRawData(data.data(), static_cast<qsizetype>(data.size()));
  QBuffer buffer(&decoded);
  QImageReader reader(&buffer, "png");
  const QSize size = reader.size();
  CheckSides(size.width(), size.height());
  QImageReader::setAllocationLimit(SquarePictureMegabytes(kLargestSide));
  QImage image = reader.read();
  if (image.isNull()) throw ScenarioError("PNG cannot be decoded: " + reader.errorString().toStdString());
  CheckSides(image.width(), image.height());
  complaints.TakeLastLine();
  std::vector<std::uint8_t> levels;
  levels.reserve(static_cast<std::size_t>(image.width()) * image.height());
  if (image.format() == QImage::Format_Grayscale8) {
    for (int row = 0; row < image.height(); ++row) {
      const uchar* line = image.constScanLine(row);
      levels.insert(levels.end(), line, line + image.width());
    }
  } else {
    // Colour pictures decode to 32-bit pixels already; only palette and other forms are
    // converted, in place where the decoder's form allows it.
    if (image.format() != QImage::Format_RGB32 && image.format() != QImage::Format_ARGB32) {
      image = std::move(image).convertToFormat(QImage::Format_ARGB32);
    }
    for (int row = 0; row < image.height(); ++row) {
      const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(row));
      for (int column = 0; column < image.width(); ++column) {
        const QRgb c = line[column];
        levels.push_back(static_cast<std::uint8_t>((qRed(c) + qGreen(c) + qBlue(c)) / 3));
      }
    }
  }
  return GreyPicture(image.width(), image.height(), std::move(levels));
}

}  // namespace

GreyPicture DecodePicture(std::string bytes, const std::string& name) {
  if (bytes.size() >= 2 && bytes[0] == 'P' && (bytes[1] == '5' || bytes[1] == '2')) return ReadPgm(bytes);
  if (bytes.size() >= 8 && bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") == 0) return ReadPng(std::move(bytes));
  throw ScenarioError("not a PGM (P5, P2) or PNG picture: " + name);
}

GreyPicture ReadPicture(const std::string& path) {
  FileReadFailure failure = FileReadFailure::kNone;
  int systemError = 0;
  std::optional<std::string> data = ReadBoundedFile(path, kLargestFile, &failure, &systemError);
  if (!data) {
    throw ScenarioError(
        commandline::FileFailureLine("cannot read", path, FileReadFailureReason(failure, systemError, kLargestFile)));
  }
  // Every mention of the file spells it so: a newline or an escape sequence in its name
  // neither breaks the one line nor reaches the terminal.
  return DecodePicture(std::move(*data), messagetext::NameInMessageBytes(path));
}

}  // namespace umbrane::autotrace_scenario
