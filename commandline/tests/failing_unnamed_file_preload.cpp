// Preloaded (LD_PRELOAD) into a program under test, so that it can make no unnamed file in a
// folder (an open with O_TMPFILE), as on a file system that has none: the program's own way
// round that, a named file it removes at once, is what the test is after. Every other open
// goes on as asked. Links nothing of the project, so it can stand before anything the
// program loads.
#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>

extern "C" int open(const char* path, int flags, ...) {
  mode_t mode = 0;
  if ((flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE) {
    va_list arguments;
    va_start(arguments, flags);
    mode = va_arg(arguments, mode_t);
    va_end(arguments);
  }
  if ((flags & O_TMPFILE) == O_TMPFILE) {
    errno = EOPNOTSUPP;
    return -1;
  }
  return static_cast<int>(syscall(SYS_openat, AT_FDCWD, path, flags, mode));
}
