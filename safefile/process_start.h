#pragma once
// What the program and every tool do on their first line, before anything can write a file
// or open one. Header-only, so a tool needs nothing linked for it.
//
// A write past the file-size limit (the shell's `ulimit -f`) raises SIGXFSZ, whose default
// ends the process at once: no message, a half-written temporary file left behind, and in
// the program every unsaved edit gone. Ignored, as long-running servers do, such a write
// fails with EFBIG ("File too large") and takes the path of any failed write: the old file
// stays, the temporary file goes, and the user is told.
//
// A standard stream the caller closed (`>&-`) leaves its number free, and the next file the
// process opens takes it: a tool's temporary file would then receive what it prints as its
// results, and report success. Each closed one gets a descriptor of the root folder in its
// place, which takes no write and gives no read, so printing to it fails as any unwritable
// output does and reading from it fails as any unreadable input does. Which ones were closed
// is kept, so that a message can say so instead of the placeholder's own error.

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace safefile {

inline void IgnoreFileSizeSignal() { std::signal(SIGXFSZ, SIG_IGN); }

namespace detail {
// One bit a standard stream, set for each one found closed at the start.
inline int& ClosedAtStart() {
  static int streams = 0;
  return streams;
}
}  // namespace detail

inline void HoldClosedStandardStreams() {
  for (int stream = STDIN_FILENO; stream <= STDERR_FILENO; ++stream) {
    if (fcntl(stream, F_GETFD) != -1 || errno != EBADF) continue;
    detail::ClosedAtStart() |= 1 << stream;
    // The lowest free number is taken, which is this one: the lower ones are open by now.
    const int placeholder = open("/", O_RDONLY | O_DIRECTORY);
    if (placeholder >= 0 && placeholder != stream) {
      dup2(placeholder, stream);
      close(placeholder);
    }
  }
}

// True when the caller had closed this standard stream (0, 1 or 2) before the start.
inline bool StandardStreamWasClosed(int stream) { return (detail::ClosedAtStart() & (1 << stream)) != 0; }

inline void PrepareProcess() {
  IgnoreFileSizeSignal();
  HoldClosedStandardStreams();
}

}  // namespace safefile
