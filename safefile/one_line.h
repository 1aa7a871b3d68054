#pragma once
// Writing a failure's words into a line of its own on a stream: the program's, a tool's or
// the library's one line must stay one line whatever the words hold (a system's message, a
// name read back from elsewhere), so each line break in them becomes a blank. Nothing is
// allocated, so this also says that memory ran out. Header-only, without Qt.

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string_view>

namespace safefile {

// Writes `text` straight to standard error's descriptor, past stdio's buffers: also where
// those may be in any state (a signal handler, a process ending before it has started).
// What cannot be written is dropped; the exit code still tells.
inline void SayOnStandardError(const char* text) {
  for (std::size_t left = std::strlen(text); left > 0;) {
    const ssize_t written = write(STDERR_FILENO, text, left);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return;
    text += written;
    left -= static_cast<std::size_t>(written);
  }
}

inline void PutOnOneLine(std::string_view words, std::FILE* stream) {
  for (const char c : words) std::fputc(c == '\n' || c == '\r' ? ' ' : c, stream);
}

}  // namespace safefile
