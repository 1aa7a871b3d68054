#pragma once
// A command-line tool's output on standard output, checked to its end: the stream is
// buffered, so a full disk, a file-size limit or a closed pipe shows only at the flush, and
// a tool that did not look would report success with its document cut short or missing.
// What could not be written is said with the system's reason, as a full disk and a file-size
// limit call for different remedies. Header-only.

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "commandline/one_line_end.h"
#include "processstart/process_start.h"

namespace umbrane::commandline {

// How a runner's line about its results begins when they cannot be written; it exits 1.
inline constexpr char kCannotWriteStandardOutput[] = "cannot write the results to standard output";

// Writes every byte of `text` to standard output and flushes it: 0 when all of it got there,
// else why not (an errno value).
[[nodiscard]] inline int WriteWholeToStandardOutput(std::string_view text) {
  errno = 0;
  if (std::fwrite(text.data(), 1, text.size(), stdout) == text.size() && std::fflush(stdout) == 0) return 0;
  return errno != 0 ? errno : EIO;
}

// The system's words for a failed write to standard output; one the caller had closed is said
// to be closed, not blamed on the placeholder the start put in its place.
inline std::string WhyStandardOutputFailed(int error) {
  return processstart::StandardStreamWasClosed(STDOUT_FILENO) ? "it is closed" : std::strerror(error);
}

// Writes a runner's results, or throws ResultsNotWritten with the line that says why.
inline void WriteResultsToStandardOutput(std::string_view text) {
  if (const int error = WriteWholeToStandardOutput(text)) {
    throw ResultsNotWritten(std::string(kCannotWriteStandardOutput) + ": " + WhyStandardOutputFailed(error));
  }
}

}  // namespace umbrane::commandline
