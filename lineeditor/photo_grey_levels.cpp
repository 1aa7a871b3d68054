#include "lineeditor/photo_grey_levels.h"

#include <cstdint>
#include <vector>

namespace umbrane {

GreyPicture GreyLevelsOfPhoto(const QImage& photo) {
  if (photo.isNull()) return GreyPicture();
  const QImage rgb = photo.convertToFormat(QImage::Format_RGB32);
  std::vector<std::uint32_t> colours;
  colours.reserve(static_cast<std::size_t>(rgb.width()) * static_cast<std::size_t>(rgb.height()));
  for (int row = 0; row < rgb.height(); ++row) {
    const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(row));
    for (int column = 0; column < rgb.width(); ++column) {
      // The picture box gives a pixel as 0x00BBGGRR.
      const QRgb pixel = line[column];
      colours.push_back(static_cast<std::uint32_t>(qRed(pixel)) | (static_cast<std::uint32_t>(qGreen(pixel)) << 8) |
                        (static_cast<std::uint32_t>(qBlue(pixel)) << 16));
    }
  }
  return GreyPicture::FromColors(rgb.width(), rgb.height(), colours.data());
}

const GreyPicture& PhotoGreyLevels::Of(const QImage& photo) {
  // A null picture has key 0 and gives the empty copy the member starts with.
  const qint64 key = photo.cacheKey();
  if (key != photoKey_) {
    grey_ = GreyLevelsOfPhoto(photo);
    photoKey_ = key;
  }
  return grey_;
}

}  // namespace umbrane
