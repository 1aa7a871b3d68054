/*
 * Splits seconds into whole hours and minutes once, in SplitClock, so both text forms share the
 * same wrapping and differ only in padding and separators.
 */
#include "core/clock_text.h"

#include <cmath>
#include <cstdio>

#include "core/numeric_rules.h"

namespace umbrane {
namespace {

struct HoursAndMinutes {
  std::int32_t hours;
  std::int32_t minutes;
};

HoursAndMinutes SplitClock(double seconds) {
  double hours = std::floor(seconds / 3600.0);
  // Needs the unwrapped hours: for 90000 s, hour 25 leaves 0 minutes, while the wrapped hour 1
  // would leave 1440.
  const double minutes = std::floor((seconds - 3600.0 * hours) / 60.0);
  // Exactly 24 stays, but 48 becomes 0.
  if (hours > 24.0) hours = hours - 24.0 * std::floor(hours / 24.0);
  return {FloorToInt(hours), FloorToInt(minutes)};
}

std::string Padded(std::int32_t value, int width) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%0*d", width, value);
  return buffer;
}

}  // namespace

std::string FormatSecondsHHMM(double seconds) {
  const HoursAndMinutes clock = SplitClock(seconds);
  return Padded(clock.hours, 2) + ":" + Padded(clock.minutes, 2);
}

std::string FormatSecondsJapanese(double seconds) {
  const HoursAndMinutes clock = SplitClock(seconds);
  return std::to_string(clock.hours) + "時" + std::to_string(clock.minutes) + "分";
}

}  // namespace umbrane
