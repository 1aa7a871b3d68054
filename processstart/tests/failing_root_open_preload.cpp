// Preloaded (LD_PRELOAD) into a program under test, so that opening the root folder "/"
// fails the way a machine makes it fail. Every other path goes to the system as usual.
// Links nothing of the project, so it can stand before anything the program loads. Set by
// the environment, UMBRANE_ROOT_OPEN_FAILS:
//   unreadable  an open that asks to read the folder fails with "Permission denied", as on
//               a hardened system or in a chroot whose root folder is mode 0711 for anyone
//               but root; an open of it as a mere place (O_PATH) still succeeds
//   always      every open of it fails with "Too many open files", as in a process that
//               has no descriptor left
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/types.h>

#include <cerrno>
#include <cstdarg>
#include <cstdlib>
#include <cstring>

namespace {

template <typename Function>
Function* SystemCall(const char* name) {
  return reinterpret_cast<Function*>(dlsym(RTLD_NEXT, name));
}

bool Refused(const char* path, int flags) {
  const char* how = std::getenv("UMBRANE_ROOT_OPEN_FAILS");
  if (how == nullptr || path == nullptr || std::strcmp(path, "/") != 0) return false;
  if (std::strcmp(how, "always") == 0) {
    errno = EMFILE;
    return true;
  }
  if (std::strcmp(how, "unreadable") == 0 && (flags & O_PATH) == 0) {
    errno = EACCES;
    return true;
  }
  return false;
}

// The system's own call, unless the path is the root folder it is to fail for. The mode is
// passed on whether or not the flags create a file: the system reads it only when they do.
int UnlessRefused(const char* call, const char* path, int flags, mode_t mode) {
  if (Refused(path, flags)) return -1;
  return SystemCall<int(const char*, int, ...)>(call)(path, flags, mode);
}

mode_t ModeOf(int flags, va_list arguments) {
  return (flags & (O_CREAT | O_TMPFILE)) != 0 ? static_cast<mode_t>(va_arg(arguments, int)) : 0;
}

}  // namespace

// The call the start makes for its placeholder (a 64-bit build's one name for an open by
// path).
extern "C" int open(const char* path, int flags, ...) {
  va_list arguments;
  va_start(arguments, flags);
  const mode_t mode = ModeOf(flags, arguments);
  va_end(arguments);
  return UnlessRefused("open", path, flags, mode);
}
