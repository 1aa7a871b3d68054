#pragma once
// The scenario runners' input: one JSON document from a file, or from standard input for
// "-". Header-only; the user links nlohmann_json and safefile.
//
// The bytes are read here, every read checked, and only then parsed. A stream reader would
// stop at the first failed read as if at the end, or throw an exception of its own: a folder
// given as the scene, a disk's read error or a standard input that was closed would then
// pass for a short document, or end the runner without a word.

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include <nlohmann/json.hpp>

#include "safefile/name_in_message_bytes.h"
#include "safefile/process_start.h"

namespace umbrane::testing {

// Appends everything `descriptor` gives up to its end; false, with errno telling why, when a
// read fails.
inline bool ReadToEnd(int descriptor, std::string& bytes) {
  char buffer[1 << 16];
  for (;;) {
    const ssize_t got = read(descriptor, buffer, sizeof buffer);
    if (got > 0) {
      bytes.append(buffer, static_cast<std::size_t>(got));
    } else if (got == 0) {
      return true;
    } else if (errno != EINTR) {
      return false;
    }
  }
}

// "cannot read NAME: the system's reason". The name is spelt as every message of the program
// spells one, so that a newline or an escape sequence in it neither breaks the runner's one
// line nor reaches the terminal; `error` is taken before, as spelling may change errno.
inline std::string FailureLine(const char* what, const std::string& path, int error) {
  const std::string reason = std::strerror(error);
  return std::string(what) + " " + safefile::NameInMessageBytes(path) + ": " + reason;
}

// The bytes of the file at `path`, or of standard input for "-". What cannot be opened or
// read throws Error with one line naming the file and the system's reason.
template <typename Error>
std::string ReadScenarioBytes(const std::string& path) {
  std::string bytes;
  if (path == "-") {
    if (!ReadToEnd(STDIN_FILENO, bytes)) {
      // A closed one reads from the placeholder the start put in its place, whose error
      // would name that instead.
      const int error = errno;
      throw Error(std::string("cannot read standard input: ") +
                  (safefile::StandardStreamWasClosed(STDIN_FILENO) ? "it is closed" : std::strerror(error)));
    }
    return bytes;
  }
  struct OpenFile {
    int descriptor;
    ~OpenFile() {
      if (descriptor >= 0) close(descriptor);
    }
  } const file{open(path.c_str(), O_RDONLY | O_CLOEXEC)};
  if (file.descriptor < 0) throw Error(FailureLine("cannot open", path, errno));
  if (!ReadToEnd(file.descriptor, bytes)) throw Error(FailureLine("cannot read", path, errno));
  return bytes;
}

// The document at `path`; a file that cannot be read or text that is not JSON throws
// Error, which the runner reports as bad input.
template <typename Error>
nlohmann::json ReadScenarioDocument(const std::string& path) {
  const std::string bytes = ReadScenarioBytes<Error>(path);
  try {
    return nlohmann::json::parse(bytes);
  } catch (const nlohmann::json::exception& error) {
    throw Error(std::string("not valid JSON: ") + error.what());
  }
}

}  // namespace umbrane::testing
