#pragma once
// The scenario runners' input: one JSON document from a file, or from standard input for
// "-". Header-only; the user links nlohmann_json and umbrane_commandline.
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
// tool says it; a text that is no JSON is said with the place where it goes wrong.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstring>
#include <string>

#include <nlohmann/json.hpp>

#include "commandline/file_failure_line.h"
#include "descriptors/owned_descriptor.h"
#include "messagetext/name_in_message_bytes.h"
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
  const descriptors::OwnedDescriptor file(open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (!file.IsOpen()) throw Error(FileFailureLine("cannot read", path, errno));
  switch (ReadToEnd(file.Get(), bytes, kLargestScene)) {
    case SceneRead::kWhole:
      return bytes;
    case SceneRead::kTooLarge:
      throw Error(FileFailureLine("cannot read", path, SceneTooLargeReason()));
    case SceneRead::kFailed:
      break;
  }
  throw Error(FileFailureLine("cannot read", path, errno));
}

// Where a text that is no JSON goes wrong, found by reading it again without building
// anything: the library's own exception speaks its internals ("[json.exception.parse_error.101]
// ... last read: ..."), which are no words for a user.
class JsonFaultFinder : public nlohmann::json_sax<nlohmann::json> {
 public:
  bool null() override { return true; }
  bool boolean(bool) override { return true; }
  bool number_integer(number_integer_t) override { return true; }
  bool number_unsigned(number_unsigned_t) override { return true; }
  bool number_float(number_float_t, const string_t&) override { return true; }
  bool string(string_t&) override { return true; }
  bool binary(binary_t&) override { return true; }
  bool start_object(std::size_t) override { return true; }
  bool key(string_t&) override { return true; }
  bool end_object() override { return true; }
  bool start_array(std::size_t) override { return true; }
  bool end_array() override { return true; }
  bool parse_error(std::size_t position, const std::string&, const nlohmann::json::exception& error) override {
    readUpTo_ = position;
    numberTooLarge_ = dynamic_cast<const nlohmann::json::out_of_range*>(&error) != nullptr;
    return false;
  }

  // "at line L, column C" of the byte the reading stopped at, both counted from 1 and the
  // column in bytes, with what went wrong there where it says more than the place.
  std::string Where(const std::string& bytes) const {
    const std::size_t at = std::min(readUpTo_ > 0 ? readUpTo_ - 1 : 0, bytes.size());
    std::size_t line = 1;
    std::size_t lineStart = 0;
    for (std::size_t i = 0; i < at; ++i) {
      if (bytes[i] == '\n') {
        ++line;
        lineStart = i + 1;
      }
    }
    std::string where = "at line " + std::to_string(line) + ", column " + std::to_string(at - lineStart + 1);
    if (numberTooLarge_) return where + ": a number too large";
    if (at == bytes.size()) return where + ": the text ends before the document does";
    return where;
  }

 private:
  std::size_t readUpTo_ = 0;
  bool numberTooLarge_ = false;
};

// The document at `path`; a file that cannot be read or text that is not JSON throws
// Error, which the runner reports as bad input: "not valid JSON in NAME at line L, column C".
template <typename Error>
nlohmann::json ReadScenarioDocument(const std::string& path) {
  const std::string bytes = ReadScenarioBytes<Error>(path);
  try {
    return nlohmann::json::parse(bytes);
  } catch (const nlohmann::json::exception&) {
    JsonFaultFinder finder;
    nlohmann::json::sax_parse(bytes, &finder);
    const std::string name = path == "-" ? "standard input" : messagetext::NameInMessageBytes(path);
    throw Error("not valid JSON in " + name + " " + finder.Where(bytes));
  }
}

}  // namespace umbrane::commandline
