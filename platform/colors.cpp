/*
 * Conversions that move red and blue to opposite ends between the windows' colour values and Qt's,
 * dropping any alpha on the way in and giving opaque colours on the way out.
 */
#include "platform/colors.h"

namespace umbrane {

QColor ToQColor(OleColor color) { return QColor(RedOf(color), GreenOf(color), BlueOf(color)); }

OleColor FromQColor(const QColor& color) {
  return Rgb(color.red(), color.green(), color.blue());
}

// Red 0x0000FF becomes 0xFFFF0000.
std::uint32_t ToQRgb(OleColor color) {
  return 0xFF000000u | (static_cast<std::uint32_t>(RedOf(color)) << 16) |
         (static_cast<std::uint32_t>(GreenOf(color)) << 8) |
         static_cast<std::uint32_t>(BlueOf(color));
}

OleColor FromQRgb(std::uint32_t rgb) {
  return Rgb(static_cast<int>((rgb >> 16) & 0xFF), static_cast<int>((rgb >> 8) & 0xFF),
             static_cast<int>(rgb & 0xFF));
}

}  // namespace umbrane
