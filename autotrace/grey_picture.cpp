#include "autotrace/grey_picture.h"

#include <cmath>
#include <utility>


namespace umbrane {

int GreyLevelOfColor(std::uint32_t bgr) {
  const int red = static_cast<int>(bgr & 0xFFu);
  const int green = static_cast<int>((bgr >> 8) & 0xFFu);
  const int blue = static_cast<int>((bgr >> 16) & 0xFFu);
  return (red + green + blue) / 3;
}

GreyPicture::GreyPicture(int width, int height, std::vector<std::uint8_t> levels) {
  if (width <= 0 || height <= 0 ||
      levels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
    return;
  }
  width_ = width;
  height_ = height;
  levels_ = std::move(levels);
}

GreyPicture GreyPicture::FromColors(int width, int height, const std::uint32_t* colors) {
  if (width <= 0 || height <= 0 || colors == nullptr) return GreyPicture();
  const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  std::vector<std::uint8_t> levels(count);
  for (std::size_t i = 0; i < count; ++i) levels[i] = static_cast<std::uint8_t>(GreyLevelOfColor(colors[i]));
  return GreyPicture(width, height, std::move(levels));
}

std::optional<std::uint8_t> GreyPicture::At(double x, double y) const {
  // The pixel whose square holds the position. Rounding to the nearest pixel would put every
  // whole position of an odd side exactly between two pixels, and halves to even would then
  // read every other pixel twice and skip the ones between.
  const double column = std::floor(x + width_ / 2.0);
  const double row = std::floor(height_ / 2.0 - y);
  if (!(column >= 0.0 && column < width_ && row >= 0.0 && row < height_)) return std::nullopt;
  return levels_[static_cast<std::size_t>(row) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(column)];
}

}  // namespace umbrane
