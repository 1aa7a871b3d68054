#pragma once
// Writing a failure's words into a line of its own: the program's, a tool's or the library's
// one line must stay one line whatever the words hold (a system's message, a name read back
// from elsewhere), so each line break in them becomes a blank. One writer serves every
// caller. It goes straight to the descriptor through a small buffer on the stack, allocating
// nothing and taking no lock, so it also says that memory ran out, and a signal handler or a
// process ending before it has started may use it. Header-only, without Qt.

#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <string_view>

namespace messagetext {

namespace detail {
// What cannot be written is dropped; the exit code still tells.
inline void WriteAll(int descriptor, const char* bytes, std::size_t size) noexcept {
  while (size > 0) {
    const ssize_t written = write(descriptor, bytes, size);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return;
    bytes += written;
    size -= static_cast<std::size_t>(written);
  }
}
}  // namespace detail

// Copies as much of `words` as `room` holds to `into`, each line break ('\n' or '\r') as a
// blank; gives how many bytes it copied. For a caller that puts a whole line together first.
inline std::size_t CopyOnOneLine(std::string_view words, char* into, std::size_t room) noexcept {
  const std::size_t size = words.size() < room ? words.size() : room;
  for (std::size_t at = 0; at < size; ++at) into[at] = words[at] == '\n' || words[at] == '\r' ? ' ' : words[at];
  return size;
}

// Writes `words` to `descriptor` with each line break as a blank.
inline void WriteOnOneLine(int descriptor, std::string_view words) noexcept {
  char folded[256];
  while (!words.empty()) {
    const std::size_t size = CopyOnOneLine(words, folded, sizeof folded);
    detail::WriteAll(descriptor, folded, size);
    words.remove_prefix(size);
  }
}

// Ends the line the words above were written on.
inline void EndLine(int descriptor) noexcept { detail::WriteAll(descriptor, "\n", 1); }

// The same on standard error's descriptor, past stdio's buffers: also where those may be in
// any state (a signal handler, a process ending before it has started).
inline void SayOnStandardError(std::string_view words) noexcept { WriteOnOneLine(STDERR_FILENO, words); }
inline void EndLineOnStandardError() noexcept { EndLine(STDERR_FILENO); }

// The same on a stdio stream, after what the stream holds so far, which keeps their order.
inline void PutOnOneLine(std::string_view words, std::FILE* stream) noexcept {
  std::fflush(stream);
  WriteOnOneLine(fileno(stream), words);
}

}  // namespace messagetext
