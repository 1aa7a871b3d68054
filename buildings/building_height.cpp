#include "buildings/building_height.h"

#include <cmath>
#include <limits>
#include <string>

#include "core/number_text.h"

namespace umbrane {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Whether the text starts with a number, as the leading-number reader sees it (blanks
// anywhere are ignored), whatever its size.
bool StartsWithNumber(std::string_view text) {
  std::string compact;
  for (char c : text) {
    if (c != ' ' && c != '\t') compact += c;
  }
  std::size_t at = 0;
  if (at < compact.size() && (compact[at] == '+' || compact[at] == '-')) ++at;
  if (at < compact.size() && IsDigit(compact[at])) return true;
  return at + 1 < compact.size() && compact[at] == '.' && IsDigit(compact[at + 1]);
}

}  // namespace

std::optional<float> HeightFromText(std::string_view text) {
  const std::optional<double> number = ParseLeadingNumber(text);
  if (!number) {
    // No number reads as 0; a number too large for a double is no height.
    if (StartsWithNumber(text)) return std::nullopt;
    return 0.0f;
  }
  if (!std::isfinite(*number) || std::fabs(*number) > std::numeric_limits<float>::max()) return std::nullopt;
  return static_cast<float>(*number);
}

}  // namespace umbrane
