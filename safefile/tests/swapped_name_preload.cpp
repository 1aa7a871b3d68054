// Preloaded (LD_PRELOAD) into save-one-file by the tests of what a save meets when a name
// changes under it: once, at a chosen step of the save, something made ready beforehand is
// renamed over one name, as another user who may write the folder, or another save of the
// same file, can do at any moment. What the save then does shows whether it took what it
// checked. Links nothing of the project. Set by the environment:
//   UMBRANE_SWAP_IN    what is renamed (a link, a file, a pipe), made ready beforehand
//   UMBRANE_SWAP_AT    the name it takes
//   UMBRANE_SWAP_WHEN  the step: "read-link", just before the program first reads a symbolic
//                      link (the default); "made", just after it first creates a file, as a
//                      save makes its temporary file once it checked the target; "flushed",
//                      just after it first flushes a file to disk, as a save does once its
//                      bytes are written, before its rename
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "safefile/tests/preload_system_call.h"

namespace {

using umbrane::testing::SystemCall;

bool IsTheStep(const char* step) {
  const char* when = std::getenv("UMBRANE_SWAP_WHEN");
  return std::strcmp(when == nullptr ? "read-link" : when, step) == 0;
}

void SwapOnceAt(const char* step) {
  static bool swapped = false;
  const char* in = std::getenv("UMBRANE_SWAP_IN");
  const char* at = std::getenv("UMBRANE_SWAP_AT");
  if (swapped || in == nullptr || at == nullptr || !IsTheStep(step)) return;
  swapped = true;
  if (std::rename(in, at) != 0) std::abort();  // a swap that did not happen proves nothing
}

}  // namespace

extern "C" ssize_t readlink(const char* path, char* buffer, size_t size) noexcept {
  static auto* const system = SystemCall<ssize_t(const char*, char*, size_t)>("readlink");
  SwapOnceAt("read-link");
  return system(path, buffer, size);
}

extern "C" ssize_t readlinkat(int folder, const char* path, char* buffer, size_t size) noexcept {
  static auto* const system = SystemCall<ssize_t(int, const char*, char*, size_t)>("readlinkat");
  SwapOnceAt("read-link");
  return system(folder, path, buffer, size);
}

extern "C" int openat(int folder, const char* path, int flags, ...) {
  static auto* const system = SystemCall<int(int, const char*, int, ...)>("openat");
  mode_t mode = 0;
  if ((flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE) {
    va_list arguments;
    va_start(arguments, flags);
    mode = static_cast<mode_t>(va_arg(arguments, unsigned));
    va_end(arguments);
  }
  const int file = system(folder, path, flags, mode);
  if (file >= 0 && (flags & O_CREAT) != 0) SwapOnceAt("made");
  return file;
}

extern "C" int fsync(int file) {
  static auto* const system = SystemCall<int(int)>("fsync");
  const int flushed = system(file);
  struct stat status {};
  if (flushed == 0 && fstat(file, &status) == 0 && S_ISREG(status.st_mode)) SwapOnceAt("flushed");
  return flushed;
}
