// Preloaded (LD_PRELOAD) into a program under test, so that it can make no memory file, as
// on a process out of memory: the program's own way round that is what the test is after.
// Links nothing of the project, so it can stand before anything the program loads.
#include <sys/mman.h>

#include <cerrno>

extern "C" int memfd_create(const char*, unsigned int) noexcept {
  errno = ENOMEM;
  return -1;
}
