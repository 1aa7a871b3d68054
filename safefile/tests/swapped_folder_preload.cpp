// Preloaded (LD_PRELOAD) into reach-one-folder by the tests of the folders a walk makes: right
// after the program's first mkdirat has made a folder, that folder is taken away and a link
// or a folder made ready beforehand is put under its name, as another user who may write the
// folder it was made in can do at that very moment (with one exchange of the two names, as
// here with two calls). Links nothing of the project. Set by the environment:
//   UMBRANE_SWAP_IN   the link or folder made ready beforehand, in the same folder
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "safefile/tests/preload_system_call.h"

extern "C" int mkdirat(int folder, const char* path, mode_t mode) noexcept {
  static auto* const system = umbrane::testing::SystemCall<int(int, const char*, mode_t)>("mkdirat");
  static bool swapped = false;
  const int made = system(folder, path, mode);
  const char* in = std::getenv("UMBRANE_SWAP_IN");
  if (made != 0 || swapped || in == nullptr) return made;
  swapped = true;
  // A swap that did not happen proves nothing.
  if (unlinkat(folder, path, AT_REMOVEDIR) != 0 || renameat(AT_FDCWD, in, folder, path) != 0) std::abort();
  return made;
}
