// Preloaded (LD_PRELOAD) into register-control by a test: once the tool has made its memory
// file, the one it catches the library's report in just before it calls the library's
// export, memory runs out, and every allocation from then on fails, as under a memory limit
// reached in the middle of a registration. The allocations before it are the C library's
// own. Links nothing of the project, so it can stand before anything the program loads.
#include <sys/mman.h>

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

int memfd_create(const char* name, unsigned int flags) noexcept {
  using MemfdCreate = int (*)(const char*, unsigned int);
  static const auto made = reinterpret_cast<MemfdCreate>(dlsym(RTLD_NEXT, "memfd_create"));
  const int file = made(name, flags);
  gMemoryRanOut = true;
  return file;
}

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
