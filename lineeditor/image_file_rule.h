#pragma once
// Which picture files the editor opens: JPEG and BMP, by the extension after the last "."
// of the file name, in the letter cases the editor always accepted.

#include <string_view>

#include "core/picture_allocation.h"

namespace umbrane {

// "jpg", "JPG", "bmp" or "BMP"; ".Jpg" or ".jpeg" are refused.
bool IsEditorImageExtension(std::string_view extension);

// A picture whose side is longer than this is refused as too large: no file can make the
// editor allocate a huge image.
inline constexpr int kLargestPictureSide = 10000;
// What the image decoder may allocate: a picture of the largest sides in 32-bit colour.
inline constexpr int kLargestPictureMegabytes = SquarePictureMegabytes(kLargestPictureSide);

}  // namespace umbrane
