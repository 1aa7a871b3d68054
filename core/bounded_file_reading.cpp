#include "core/bounded_file_reading.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "descriptors/owned_descriptor.h"

namespace umbrane {
namespace {

// Without O_NONBLOCK, opening a named pipe waits until some program opens it for writing.
int OpenWithoutWaiting(const std::string& path) { return open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC); }

}  // namespace

int OpenRegularFileForReading(const std::string& path) {
  const int descriptor = OpenWithoutWaiting(path);
  struct stat status {};
  if (descriptor >= 0 && (fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode))) {
    descriptors::CloseKeepingErrno(descriptor);
    return -1;
  }
  return descriptor;
}

std::optional<std::string> ReadBoundedFile(const std::string& path, std::size_t largest, FileReadFailure* failure,
                                           int* systemError) {
  FileReadFailure ignoredFailure = FileReadFailure::kNone;
  if (failure == nullptr) failure = &ignoredFailure;
  int ignoredError = 0;
  if (systemError == nullptr) systemError = &ignoredError;
  *failure = FileReadFailure::kCannotOpen;
  *systemError = 0;
  const descriptors::OwnedDescriptor file(OpenWithoutWaiting(path));
  struct stat status {};
  if (file.Get() < 0 || fstat(file.Get(), &status) != 0) {
    *systemError = errno;
    return std::nullopt;
  }
  if (S_ISDIR(status.st_mode)) {
    *systemError = EISDIR;
    return std::nullopt;
  }
  const bool regular = S_ISREG(status.st_mode);
  if (regular && static_cast<std::size_t>(status.st_size) > largest) {
    *failure = FileReadFailure::kTooLarge;
    return std::nullopt;
  }
  std::string bytes;
  if (regular) bytes.reserve(static_cast<std::size_t>(status.st_size));
  std::vector<char> buffer(64 * 1024);
  // Takes one read's outcome; false when reading is to stop (at the end or on a failure).
  const auto take = [&](ssize_t got) {
    if (got < 0) {
      if (errno == EINTR) return true;
      *failure = FileReadFailure::kReadError;
      *systemError = errno;
      return false;
    }
    if (got == 0) return false;
    // A file that grows while it is read is held to the same bound.
    if (static_cast<std::size_t>(got) > largest - bytes.size()) {
      *failure = FileReadFailure::kTooLarge;
      return false;
    }
    bytes.append(buffer.data(), static_cast<std::size_t>(got));
    return true;
  };
  if (S_ISFIFO(status.st_mode)) {
    // Still without waiting: a pipe that nobody writes to is at its end at once, and
    // nothing will ever come from it, so it is refused like a file that cannot be opened.
    const ssize_t got = read(file.Get(), buffer.data(), buffer.size());
    if (got == 0) return std::nullopt;
    if (!(got < 0 && errno == EAGAIN) && !take(got)) return std::nullopt;
  }
  // From here a pipe or a device is read as a plain read would, waiting for its data.
  if (!regular) {
    const int flags = fcntl(file.Get(), F_GETFL);
    if (flags >= 0) fcntl(file.Get(), F_SETFL, flags & ~O_NONBLOCK);
  }
  *failure = FileReadFailure::kNone;
  while (take(read(file.Get(), buffer.data(), buffer.size()))) {
  }
  if (*failure != FileReadFailure::kNone) return std::nullopt;
  return bytes;
}

std::string FileReadFailureReason(FileReadFailure failure, int systemError, std::size_t largest) {
  if (failure == FileReadFailure::kTooLarge) return "larger than " + std::to_string(largest) + " bytes";
  if (systemError != 0) return std::strerror(systemError);
  if (failure == FileReadFailure::kCannotOpen) return "a named pipe that nothing writes to";
  return "it cannot be read";
}

}  // namespace umbrane
