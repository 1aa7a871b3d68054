// The control's look is given as the form runtime writes it: places and sizes in twips
// (15 to a pixel at 96 DPI), colours as 0x00BBGGRR values and font sizes in points.
// These helpers turn those into Qt values in one place.
#pragma once

#include <QColor>
#include <QFont>
#include <cstdint>

namespace dayplate {

using OleColor = std::uint32_t;

inline constexpr OleColor kDayBlue = 0xC00000;       // lists, labels, days of the month shown
inline constexpr OleColor kOtherMonthGrey = 0xA0A0A0;  // days of the neighbouring months
inline constexpr OleColor kHighlightText = 0xFFFFFF;
inline constexpr OleColor kHighlightBack = 0x800000;
inline constexpr OleColor kPlainBack = 0xFFFFFF;

QColor ToQColor(OleColor color);
OleColor ToOleColor(const QColor& color);

// Nearest pixel, halves to even, like every other conversion of the form runtime.
int TwipsToPixels(int twips);

// The design face "ＭＳ Ｐゴシック" with the installed proportional Gothic behind it, sized
// in pixels at 96 DPI so the control looks the same on every screen.
QFont GothicFont(double points, bool bold);

}  // namespace dayplate
