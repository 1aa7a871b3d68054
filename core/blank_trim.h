#pragma once
// Blanks around a text: only the space counts, as the program's fields and pieces have
// always been trimmed (tabs and other white space are kept).

#include <string_view>

namespace umbrane {

inline std::string_view TrimBlanks(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace umbrane
