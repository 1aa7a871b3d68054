// Preloaded (LD_PRELOAD) into register-control by a test: once the tool has made its memory
// file, the one it catches the library's report in just before it calls the library's
// export, memory runs out, and every allocation from then on fails, as under a memory limit
// reached in the middle of a registration. The allocations before it are the C library's
// own. Built with MEMORY_COMES_BACK_AFTER_THE_EXPORT, memory runs out only while the export
// runs: from the tool's turning of standard error to that file until its turning it back, as
// memory another program held for a moment. Links nothing of the project, so it can stand
// before anything the program loads.
#include <sys/mman.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstddef>
#include <dlfcn.h>

extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* block, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);
}

namespace {

std::atomic<bool> gMemoryRanOut{false};

template <typename Allocation>
void* UnlessMemoryRanOut(Allocation allocation) {
  if (gMemoryRanOut) {
    errno = ENOMEM;
    return nullptr;
  }
  return allocation();
}

}  // namespace

extern "C" {

#ifndef MEMORY_COMES_BACK_AFTER_THE_EXPORT

int memfd_create(const char* name, unsigned int flags) noexcept {
  using MemfdCreate = int (*)(const char*, unsigned int);
  static const auto made = reinterpret_cast<MemfdCreate>(dlsym(RTLD_NEXT, "memfd_create"));
  const int file = made(name, flags);
  gMemoryRanOut = true;
  return file;
}

#else

int dup2(int from, int to) noexcept {
  using Dup2 = int (*)(int, int);
  static const auto duplicate = reinterpret_cast<Dup2>(dlsym(RTLD_NEXT, "dup2"));
  const int result = duplicate(from, to);
  if (result == STDERR_FILENO) gMemoryRanOut = !gMemoryRanOut;
  return result;
}

#endif

void* malloc(std::size_t size) noexcept {
  return UnlessMemoryRanOut([=] { return __libc_malloc(size); });
}
void* calloc(std::size_t count, std::size_t size) noexcept {
  return UnlessMemoryRanOut([=] { return __libc_calloc(count, size); });
}
void* realloc(void* block, std::size_t size) noexcept {
  return UnlessMemoryRanOut([=] { return __libc_realloc(block, size); });
}
void* memalign(std::size_t alignment, std::size_t size) noexcept {
  return UnlessMemoryRanOut([=] { return __libc_memalign(alignment, size); });
}
void* aligned_alloc(std::size_t alignment, std::size_t size) noexcept { return memalign(alignment, size); }
int posix_memalign(void** block, std::size_t alignment, std::size_t size) noexcept {
  *block = memalign(alignment, size);
  return *block == nullptr ? ENOMEM : 0;
}

}  // extern "C"
