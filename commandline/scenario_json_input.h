#pragma once
// The scenario runners' input: one JSON document from a file, or from standard input for
// "-". Header-only; the user links nlohmann_json and safefile.
//
// The bytes are read here, every read checked, and only then parsed. A stream reader would
// stop at the first failed read as if at the end, or throw an exception of its own: a folder
// given as the scene, a disk's read error or a standard input that was closed would then
// pass for a short document, or end the runner without a word.
//
// A scene is held to kLargestScene bytes, so that a file or a stream of gigabytes is refused
// at once instead of read whole into memory: a regular file by its size before a byte is
// read, anything else (a pipe, a device) as soon as it gives more.
//
// A named pipe given as the scene is opened and read as `cat` reads one: the runner waits
// until something writes to it, and reads it to its end.
//
// Whatever cannot be opened or read is said one way, "cannot read NAME: reason", as every
// tool says it.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstring>
#include <string>

#include <nlohmann/json.hpp>

#include "commandline/file_failure_line.h"
#include "processstart/process_start.h"

namespace umbrane::commandline {

// The largest scene read: 64 MiB. A full building table with every run a scene may ask for
// takes well under a megabyte.
inline constexpr std::size_t kLargestScene = std::size_t{64} << 20;

enum class SceneRead { kWhole, kFailed, kTooLarge };

// Appends everything `descriptor` gives up to its end, or until it has given more than
// `largest` bytes; kFailed, with errno telling why, when a read or the look at its size
// fails. A regular file larger than `largest` is refused before it is read.
inline SceneRead ReadToEnd(int descriptor, std::string& bytes, std::size_t largest) {
  struct stat status {};
  if (fstat(descriptor, &status) != 0) return SceneRead::kFailed;
  if (S_ISREG(status.st_mode)) {
    if (static_cast<std::size_t>(status.st_size) > largest) return SceneRead::kTooLarge;
    bytes.reserve(static_cast<std::size_t>(status.st_size));
  }
  char buffer[1 << 16];
  for (;;) {
    const ssize_t got = read(descriptor, buffer, sizeof buffer);
    if (got > 0) {
      // A file that grows while it is read, and a stream that never ends, are held to the
      // same bound.
      if (static_cast<std::size_t>(got) > largest - bytes.size()) return SceneRead::kTooLarge;
      bytes.append(buffer, static_cast<std::size_t>(got));
    } else if (got == 0) {
      return SceneRead::kWhole;
    } else if (errno != EINTR) {
      return SceneRead::kFailed;
    }
  }
}

// Why a scene is refused for its size.
inline std::string SceneTooLargeReason() { return "larger than " + std::to_string(kLargestScene) + " bytes"; }

// The bytes of the file at `path`, or of standard input for "-". What cannot be opened or
// read, or holds more than kLargestScene bytes, throws Error with one line naming the file
// and why.
template <typename Error>
std::string ReadScenarioBytes(const std::string& path) {
  std::string bytes;
  if (path == "-") {
    const SceneRead read = ReadToEnd(STDIN_FILENO, bytes, kLargestScene);
    if (read == SceneRead::kTooLarge) throw Error("cannot read standard input: " + SceneTooLargeReason());
    if (read == SceneRead::kFailed) {
      // A closed one reads from the placeholder the start put in its place, whose error
      // would name that instead.
      const int error = errno;
      throw Error(std::string("cannot read standard input: ") +
                  (processstart::StandardStreamWasClosed(STDIN_FILENO) ? "it is closed" : std::strerror(error)));
    }
    return bytes;
  }
  struct OpenFile {
    int descriptor;
    ~OpenFile() {
      if (descriptor >= 0) close(descriptor);
    }
  } const file{open(path.c_str(), O_RDONLY | O_CLOEXEC)};
  if (file.descriptor < 0) throw Error(FileFailureLine("cannot read", path, errno));
  switch (ReadToEnd(file.descriptor, bytes, kLargestScene)) {
    case SceneRead::kWhole:
      return bytes;
    case SceneRead::kTooLarge:
      throw Error(FileFailureLine("cannot read", path, SceneTooLargeReason()));
    case SceneRead::kFailed:
      break;
  }
  throw Error(FileFailureLine("cannot read", path, errno));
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

}  // namespace umbrane::commandline
