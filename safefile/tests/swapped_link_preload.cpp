// Preloaded (LD_PRELOAD) into save-one-file by the tests of the links a save follows: just
// before the program first reads a symbolic link, another link is renamed over one name, as
// another user who may write the folder can do at any moment. What the save then writes
// shows whose link it took the target from. Links nothing of the project. Set by the
// environment:
//   UMBRANE_SWAP_IN   the link made ready beforehand
//   UMBRANE_SWAP_AT   the name it takes
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

#include "safefile/tests/preload_system_call.h"

namespace {

using umbrane::testing::SystemCall;

void SwapOnce() {
  static bool swapped = false;
  const char* in = std::getenv("UMBRANE_SWAP_IN");
  const char* at = std::getenv("UMBRANE_SWAP_AT");
  if (swapped || in == nullptr || at == nullptr) return;
  swapped = true;
  if (std::rename(in, at) != 0) std::abort();  // a swap that did not happen proves nothing
}

}  // namespace

extern "C" ssize_t readlink(const char* path, char* buffer, size_t size) noexcept {
  static auto* const system = SystemCall<ssize_t(const char*, char*, size_t)>("readlink");
  SwapOnce();
  return system(path, buffer, size);
}

extern "C" ssize_t readlinkat(int folder, const char* path, char* buffer, size_t size) noexcept {
  static auto* const system = SystemCall<ssize_t(int, const char*, char*, size_t)>("readlinkat");
  SwapOnce();
  return system(folder, path, buffer, size);
}
