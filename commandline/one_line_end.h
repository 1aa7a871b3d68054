#pragma once
// How a command-line tool (a scenario runner, line-data-tool, register-control) ends when it
// cannot finish: one line on standard error, and an exit code that says whose fault it was.
// No exception leaves the tool's main: one let out would end it through std::terminate, with
// an abort's exit code and the library's own two lines, which a caller cannot tell from a
// crash. Header-only.

#include <cstdio>
#include <new>
#include <stdexcept>
#include <string_view>

#include "messagetext/one_line.h"

namespace umbrane::commandline {

inline constexpr int kRunnerBadInput = 2;  // input that cannot be read, or that is refused
inline constexpr int kRunnerNotDone = 1;   // the machine's fault: output, memory

// Results that could not be written in full; the runner exits 1.
class ResultsNotWritten : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Says `message` as the runner's one line, whatever line ends the text held, and gives `code`
// back. Nothing is allocated on the way: it also ends a runner whose memory ran out.
inline int EndWithOneLine(std::string_view runner, std::string_view message, int code) {
  std::fflush(stderr);  // what the tool said before comes first
  messagetext::SayOnStandardError(runner);
  messagetext::SayOnStandardError(": ");
  messagetext::SayOnStandardError(message);
  messagetext::EndLineOnStandardError();
  return code;
}

// Runs the runner's `body` and gives its exit code; whatever it throws ends in one line:
// InputError as bad input, anything else as the machine's fault, memory that ran out with
// `outOfMemory`.
template <typename InputError, typename Body>
int RunToOneLine(std::string_view runner, Body body, std::string_view outOfMemory = "not enough memory") {
  try {
    return body();
  } catch (const InputError& error) {
    return EndWithOneLine(runner, error.what(), kRunnerBadInput);
  } catch (const std::bad_alloc&) {
    return EndWithOneLine(runner, outOfMemory, kRunnerNotDone);
  } catch (const std::exception& error) {
    return EndWithOneLine(runner, error.what(), kRunnerNotDone);
  } catch (...) {
    return EndWithOneLine(runner, "an unexpected failure", kRunnerNotDone);
  }
}

}  // namespace umbrane::commandline
