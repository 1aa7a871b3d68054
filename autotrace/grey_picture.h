#pragma once
// The unmarked copy of the oblique photograph that the one-click extraction reads, as grey
// levels: one byte per pixel, row 0 at the top. Converted once per loaded picture, so a
// pick reads bytes instead of colours and never sees the lines drawn on the visible photo.

#include <cstdint>
#include <optional>
#include <vector>

namespace umbrane {

// floor((R + G + B) / 3) of a colour 0x00BBGGRR: black 0, white 255, pure red 85.
int GreyLevelOfColor(std::uint32_t bgr);

// Whether a grey level lies within `range` of `level`, both ends included.
inline bool IsGreyWithin(int grey, int level, int range) { return grey >= level - range && grey <= level + range; }

class GreyPicture {
 public:
  GreyPicture() = default;
  // levels holds width x height bytes, row by row from the top; a size that does not match
  // gives an empty picture.
  GreyPicture(int width, int height, std::vector<std::uint8_t> levels);
  // colors holds width x height values 0x00BBGGRR, row by row from the top.
  static GreyPicture FromColors(int width, int height, const std::uint32_t* colors);

  int width() const { return width_; }
  int height() const { return height_; }
  const std::vector<std::uint8_t>& levels() const { return levels_; }

  // The grey level at photo coordinates (pixels from the picture centre, x right, y up):
  // pixel (floor(x + w/2), floor(h/2 - y)), so every whole position reads a pixel of its
  // own whatever the picture's size. Nothing outside the picture.
  std::optional<std::uint8_t> At(double x, double y) const;

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<std::uint8_t> levels_;
};

}  // namespace umbrane
