// Preloaded (LD_PRELOAD) into save-one-file by the tests of a file system that keeps no
// access control lists (a memory file system, vfat, some network ones): every call on a
// file's extended attributes answers "not supported", as such a file system does. Links
// nothing of the project.
#include <sys/types.h>
#include <sys/xattr.h>

#include <cerrno>

namespace {

int NotSupported() {
  errno = EOPNOTSUPP;
  return -1;
}

}  // namespace

extern "C" {

ssize_t getxattr(const char*, const char*, void*, size_t) noexcept { return NotSupported(); }
ssize_t lgetxattr(const char*, const char*, void*, size_t) noexcept { return NotSupported(); }
ssize_t fgetxattr(int, const char*, void*, size_t) noexcept { return NotSupported(); }
int setxattr(const char*, const char*, const void*, size_t, int) noexcept { return NotSupported(); }
int lsetxattr(const char*, const char*, const void*, size_t, int) noexcept { return NotSupported(); }
int fsetxattr(int, const char*, const void*, size_t, int) noexcept { return NotSupported(); }
int removexattr(const char*, const char*) noexcept { return NotSupported(); }
int lremovexattr(const char*, const char*) noexcept { return NotSupported(); }
int fremovexattr(int, const char*) noexcept { return NotSupported(); }

}  // extern "C"
