/*
 * Replaces the global operator new and delete to keep two atomic totals, the requested bytes now
 * live and their peak. Allocation can raise both; release lowers only the live total.
 */
#include "counting_allocator.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

// Each block carries its size in front, so delete knows what to subtract.
constexpr std::size_t kHeader = alignof(std::max_align_t);
std::atomic<std::size_t> gLive{0};
std::atomic<std::size_t> gPeak{0};

void* Allocate(std::size_t size) {
  void* block = std::malloc(size + kHeader);
  if (block == nullptr) throw std::bad_alloc();
  *static_cast<std::size_t*>(block) = size;
  const std::size_t live = gLive.fetch_add(size) + size;
  std::size_t peak = gPeak.load();
  // A failed exchange reloads peak, so the loop ends once another thread has stored one at least
  // as high.
  while (live > peak && !gPeak.compare_exchange_weak(peak, live)) {}
  // The header is one maximum alignment long, so the caller's pointer stays as aligned as
  // malloc's.
  return static_cast<char*>(block) + kHeader;
}

void Release(void* pointer) {
  if (pointer == nullptr) return;
  void* block = static_cast<char*>(pointer) - kHeader;
  gLive.fetch_sub(*static_cast<std::size_t*>(block));
  std::free(block);
}

}  // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void operator delete(void* pointer) noexcept { Release(pointer); }
void operator delete[](void* pointer) noexcept { Release(pointer); }
// The size passed in is ignored, since the header holds the one that was counted.
void operator delete(void* pointer, std::size_t) noexcept { Release(pointer); }
void operator delete[](void* pointer, std::size_t) noexcept { Release(pointer); }

namespace umbrane::bench {

std::size_t LiveHeapBytes() { return gLive.load(); }
std::size_t PeakHeapBytes() { return gPeak.load(); }
void ResetPeakHeap() { gPeak.store(gLive.load()); }

}  // namespace umbrane::bench
