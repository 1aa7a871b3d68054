#pragma once
// Reading a whole file named from outside (a user's choice, a command line) without letting
// it hang the reader or fill the memory. The file is opened without waiting, so a named pipe
// that nobody writes to is refused at once instead of blocking for ever; a regular file
// larger than the bound is refused by its size before a byte is read; what has no size (a
// pipe with a writer, a device that never ends) is read only up to the bound.

#include <cstddef>
#include <optional>
#include <string>

namespace umbrane {

enum class FileReadFailure {
  kNone,
  kCannotOpen,  // missing, not permitted, a folder, a pipe nobody writes to
  kTooLarge,    // more than the bound
  kReadError,   // the file system failed while reading
};

// A regular file opened for reading (close it when done); -1 for anything else: missing,
// not permitted, a folder, a pipe or a device. Opening never waits, not even on a pipe.
int OpenRegularFileForReading(const std::string& path);

// The whole file as bytes; nothing, with the reason when asked, when it cannot be opened or
// read or holds more than `largest` bytes. `systemError` takes the errno value behind a
// failure the system reported (EISDIR for a folder), 0 for one it did not (too large, a
// pipe nobody writes to).
std::optional<std::string> ReadBoundedFile(const std::string& path, std::size_t largest,
                                           FileReadFailure* failure = nullptr, int* systemError = nullptr);

// Why a read failed, for a message: the system's words where it gave a reason ("No such file
// or directory", "Is a directory"), the reader's own otherwise.
std::string FileReadFailureReason(FileReadFailure failure, int systemError, std::size_t largest);

}  // namespace umbrane
