#pragma once
// Writing a failure's words into a line of its own on a stream: the program's, a tool's or
// the library's one line must stay one line whatever the words hold (a system's message, a
// name read back from elsewhere), so each line break in them becomes a blank. Nothing is
// allocated, so this also says that memory ran out. Header-only, without Qt.

#include <cstdio>
#include <string_view>

namespace safefile {

inline void PutOnOneLine(std::string_view words, std::FILE* stream) {
  for (const char c : words) std::fputc(c == '\n' || c == '\r' ? ' ' : c, stream);
}

}  // namespace safefile
