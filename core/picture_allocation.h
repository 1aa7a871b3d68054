#pragma once
// What a decoded picture costs, so that a picture reader can let the image decoder allocate
// exactly the pictures it accepts: the decoder's own default limit (128 MB) would refuse
// anything above about 33.5 million pixels in 32-bit colour.

#include <cstdint>

namespace umbrane {

// The megabytes (2^20 bytes), rounded up, of a picture `side` pixels square in 32-bit colour:
// 382 for 10000.
constexpr int SquarePictureMegabytes(int side) {
  const std::int64_t bytes = std::int64_t{side} * side * 4;
  return static_cast<int>((bytes + (std::int64_t{1} << 20) - 1) >> 20);
}

}  // namespace umbrane
