// Preloaded (LD_PRELOAD) into the asset generator under test, so that the font files named
// in UMBRANE_FAILING_FONT_FILES (paths parted by ':') cannot be opened, as when memory runs
// out in the font library's open of them: the family is still listed by the font
// configuration's cache, yet the faces cannot be loaded. A file is known by its device and
// inode, so a link to it is refused as well. Every other file opens as usual. Links nothing
// of the project, so it can stand before anything the program loads.
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

template <typename Function>
Function* SystemCall(const char* name) {
  return reinterpret_cast<Function*>(dlsym(RTLD_NEXT, name));
}

// Whether `path` (relative to `folder`) is one of the named font files. Looked up without
// opening anything, so the look itself cannot come back here.
bool IsAFailingFont(int folder, const char* path) {
  const char* files = std::getenv("UMBRANE_FAILING_FONT_FILES");
  struct stat opened {};
  if (files == nullptr || path == nullptr || fstatat(folder, path, &opened, 0) != 0) return false;
  char named[4096];
  for (const char* start = files; *start != '\0';) {
    const char* end = std::strchr(start, ':');
    const std::size_t size = end ? static_cast<std::size_t>(end - start) : std::strlen(start);
    if (size > 0 && size < sizeof named) {
      std::memcpy(named, start, size);
      named[size] = '\0';
      struct stat font {};
      if (stat(named, &font) == 0 && font.st_dev == opened.st_dev && font.st_ino == opened.st_ino) return true;
    }
    if (end == nullptr) break;
    start = end + 1;
  }
  return false;
}

mode_t ModeOf(int flags, va_list arguments) {
  return (flags & (O_CREAT | O_TMPFILE)) != 0 ? static_cast<mode_t>(va_arg(arguments, int)) : 0;
}

// The system's own call, unless the file is a failing font. The mode is passed on whether
// or not the flags create a file: the system reads it only when they do.
int OpenUnlessAFailingFont(const char* call, const char* path, int flags, mode_t mode) {
  if (IsAFailingFont(AT_FDCWD, path)) {
    errno = ENOMEM;
    return -1;
  }
  return SystemCall<int(const char*, int, ...)>(call)(path, flags, mode);
}

int OpenAtUnlessAFailingFont(const char* call, int folder, const char* path, int flags, mode_t mode) {
  if (IsAFailingFont(folder, path)) {
    errno = ENOMEM;
    return -1;
  }
  return SystemCall<int(int, const char*, int, ...)>(call)(folder, path, flags, mode);
}

std::FILE* FopenUnlessAFailingFont(const char* call, const char* path, const char* how) {
  if (IsAFailingFont(AT_FDCWD, path)) {
    errno = ENOMEM;
    return nullptr;
  }
  return SystemCall<std::FILE*(const char*, const char*)>(call)(path, how);
}

}  // namespace

// Every name by which a library may open a file by path: the font library opens a face with
// open(), some builds with fopen(), and each has a 64-bit twin and a checked one, which
// takes no mode and so stands for the plain call.
#define UMBRANE_OPEN(name, call)                                    \
  extern "C" int name(const char* path, int flags, ...) {           \
    va_list arguments;                                              \
    va_start(arguments, flags);                                     \
    const mode_t mode = ModeOf(flags, arguments);                   \
    va_end(arguments);                                              \
    return OpenUnlessAFailingFont(#call, path, flags, mode);        \
  }
#define UMBRANE_OPENAT(name)                                          \
  extern "C" int name(int folder, const char* path, int flags, ...) { \
    va_list arguments;                                                \
    va_start(arguments, flags);                                       \
    const mode_t mode = ModeOf(flags, arguments);                     \
    va_end(arguments);                                                \
    return OpenAtUnlessAFailingFont(#name, folder, path, flags, mode); \
  }
UMBRANE_OPEN(open, open)
UMBRANE_OPEN(open64, open64)
UMBRANE_OPEN(__open_2, open)
UMBRANE_OPEN(__open64_2, open64)
UMBRANE_OPENAT(openat)
UMBRANE_OPENAT(openat64)

extern "C" std::FILE* fopen(const char* path, const char* how) { return FopenUnlessAFailingFont("fopen", path, how); }
extern "C" std::FILE* fopen64(const char* path, const char* how) { return FopenUnlessAFailingFont("fopen64", path, how); }
