// Colours as the windows write them: 0x00BBGGRR values, RGB(r, g, b) = r + 256 g + 65536 b.
// Converted to QColor in this one place.
#pragma once

#include <QColor>
#include <cstdint>

namespace umbrane {

using OleColor = std::uint32_t;

constexpr OleColor Rgb(int red, int green, int blue) {
  return static_cast<OleColor>(red & 0xFF) | (static_cast<OleColor>(green & 0xFF) << 8) |
         (static_cast<OleColor>(blue & 0xFF) << 16);
}

inline constexpr OleColor kBlack = 0x000000;
inline constexpr OleColor kWhite = 0xFFFFFF;

// Only the low three bytes carry the colour; a value with a non-zero top byte (one is
// written as 0x060600F0) is taken by those bytes.
constexpr int RedOf(OleColor color) { return static_cast<int>(color & 0xFF); }
constexpr int GreenOf(OleColor color) { return static_cast<int>((color >> 8) & 0xFF); }
constexpr int BlueOf(OleColor color) { return static_cast<int>((color >> 16) & 0xFF); }

QColor ToQColor(OleColor color);
OleColor FromQColor(const QColor& color);

// The 0xAARRGGBB pixel value of an opaque QImage (Format_RGB32) pixel and back.
std::uint32_t ToQRgb(OleColor color);
OleColor FromQRgb(std::uint32_t rgb);

}  // namespace umbrane
