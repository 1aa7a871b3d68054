#pragma once
// A command-line runner's result on standard output, checked to its end: the stream is
// buffered, so a full disk, a file-size limit or a closed pipe shows only at the flush, and
// a runner that did not look would report success with its document cut short or missing.
// Header-only.

#include <cstdio>
#include <string>

namespace umbrane::commandline {

// Why a runner fails when its result cannot be written; it then exits 1.
inline constexpr char kCannotWriteStandardOutput[] = "cannot write the results to standard output";

// True when every byte of `text` reached standard output.
inline bool WriteToStandardOutput(const std::string& text) {
  return std::fwrite(text.data(), 1, text.size(), stdout) == text.size() && std::fflush(stdout) == 0;
}

}  // namespace umbrane::commandline
