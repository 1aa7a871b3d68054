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
// place, opened as a mere place (O_PATH): that needs no right to read the root folder, which
// hardened systems and chroots deny (mode 0711), and it takes no write and gives no read
// (EBADF), so printing to it fails as any unwritable output does and reading from it fails
// as any unreadable input does. Which ones were closed is kept, so that a message can say so
// instead of the placeholder's own error. Where not even that can be opened (no descriptor
// left), the process ends at once with one line and exit 1: going on would hand the stream's
// number to the first file it opens.

#include <cerrno>
#include <csignal>
#include <cstddef>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

#include "messagetext/one_line.h"

namespace processstart {

inline void IgnoreFileSizeSignal() { std::signal(SIGXFSZ, SIG_IGN); }

namespace detail {
// One bit a standard stream, set for each one found closed at the start.
inline int& ClosedAtStart() {
  static int streams = 0;
  return streams;
}

// Ends the process before it has done anything: "PROGRAM: standard output is closed, and
// nothing can be opened in its place (REASON)". Written piece by piece, allocating nothing:
// the reason may be that memory ran out. Standard error itself may be the closed stream, in
// which case the line goes nowhere and the exit code alone tells.
[[noreturn]] inline void EndForAStreamNotHeld(int stream, int error) {
  static const char* const kStreamNames[] = {"standard input", "standard output", "standard error"};
  messagetext::SayOnStandardError(program_invocation_short_name);
  messagetext::SayOnStandardError(": ");
  messagetext::SayOnStandardError(kStreamNames[stream]);
  messagetext::SayOnStandardError(" is closed, and nothing can be opened in its place (");
  messagetext::SayOnStandardError(std::strerror(error));
  messagetext::SayOnStandardError(")");
  messagetext::EndLineOnStandardError();
  _exit(1);
}
}  // namespace detail

inline void HoldClosedStandardStreams() {
  for (int stream = STDIN_FILENO; stream <= STDERR_FILENO; ++stream) {
    if (fcntl(stream, F_GETFD) != -1 || errno != EBADF) continue;
    detail::ClosedAtStart() |= 1 << stream;
    // The lowest free number is taken, which is this one: the lower ones are open by now.
    // Not closed on exec, so a program started from here finds the stream held too.
    const int placeholder = open("/", O_PATH | O_DIRECTORY);
    if (placeholder < 0) detail::EndForAStreamNotHeld(stream, errno);
    if (placeholder != stream) {
      if (dup2(placeholder, stream) < 0) detail::EndForAStreamNotHeld(stream, errno);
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

}  // namespace processstart
