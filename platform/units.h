// Units of the form runtime: design places and sizes are twips, converted at a fixed
// 15 twips per logical pixel (96 DPI) whatever the screen says, so that every fixed
// pixel coordinate the windows draw at stays where it was designed. Font sizes are points.
//
// One rounding rule serves every conversion to whole device pixels: nearest, halves to
// even. Using the same rule for every call is what lets an XOR primitive drawn twice hit
// the same pixels.
#pragma once

namespace umbrane {

inline constexpr int kTwipsPerPixel = 15;
inline constexpr double kLogicalDpi = 96.0;

// Nearest whole pixel, halves to even (2.5 -> 2, 3.5 -> 4, -0.5 -> 0).
int RoundToDevicePixel(double value);

int TwipsToPixels(double twips);
double PixelsToTwips(double pixels);

// Font points at 96 DPI: 12 pt is 16 px, 11.25 pt is 15 px.
double PointsToPixels(double points);

}  // namespace umbrane
