#pragma once
// Number rules every computation follows so that results are the same to the last bit:
// whole numbers come from rounding halves to even (never halves away from zero), and
// conversions of huge or non-finite values saturate instead of invoking undefined behaviour.

#include <cmath>
#include <cstdint>
#include <limits>

namespace umbrane {

// Nearest whole number, halves to even, saturated to the int32 range; NaN gives 0.
inline std::int32_t RoundHalfEvenToInt(double value) {
  if (std::isnan(value)) return 0;
  const double rounded = std::nearbyint(value);
  if (rounded >= 2147483647.0) return std::numeric_limits<std::int32_t>::max();
  if (rounded <= -2147483648.0) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(rounded);
}

// Largest whole number not above the value, saturated to the int32 range; NaN gives 0.
inline std::int32_t FloorToInt(double value) {
  if (std::isnan(value)) return 0;
  const double floored = std::floor(value);
  if (floored >= 2147483647.0) return std::numeric_limits<std::int32_t>::max();
  if (floored <= -2147483648.0) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(floored);
}

// True when the double becomes a finite float: it is finite and smaller in magnitude than
// the halfway point between the largest float and 2^128, from where it would round to
// infinity. Only such a value may be converted (anything else is undefined behaviour) or
// stored in a field the program keeps as a float.
inline bool IsWithinFloatRange(double value) { return std::fabs(value) < 0x1.ffffffp+127; }

// Nearest int16, halves to even, saturated; used where a field is declared 16-bit.
inline std::int16_t RoundHalfEvenToInt16(double value) {
  const std::int32_t whole = RoundHalfEvenToInt(value);
  if (whole > std::numeric_limits<std::int16_t>::max()) return std::numeric_limits<std::int16_t>::max();
  if (whole < std::numeric_limits<std::int16_t>::min()) return std::numeric_limits<std::int16_t>::min();
  return static_cast<std::int16_t>(whole);
}

}  // namespace umbrane
