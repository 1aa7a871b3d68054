#pragma once
// What LD_PRELOAD holds for a program a test starts with a library of the test's own in
// front, one that fails a system call on purpose. A sanitizer whose runtime is a shared
// library of its own (g++'s) refuses to start unless that runtime is loaded first, so under
// one it stands before the test's library. Header-only.

#include <dlfcn.h>

#include <string>

namespace umbrane::testing {

inline std::string PreloadWith(const std::string& library) {
  Dl_info runtime{};
  void* const sanitizerStart = dlsym(RTLD_DEFAULT, "__asan_init");
  if (sanitizerStart == nullptr || dladdr(sanitizerStart, &runtime) == 0 || runtime.dli_fname == nullptr) {
    return library;
  }
  const std::string runtimePath(runtime.dli_fname);
  // A runtime linked into the test program itself is linked into the program it starts too.
  if (runtimePath.substr(runtimePath.rfind('/') + 1).find(".so") == std::string::npos) return library;
  return runtimePath + ':' + library;
}

}  // namespace umbrane::testing
