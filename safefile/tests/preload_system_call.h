#pragma once
// The system's own function behind one a preloaded test library stands in for, for the
// libraries that change what a save's system calls do. Header-only, links nothing of ours.

#include <dlfcn.h>

namespace umbrane::testing {

template <typename Function>
Function* SystemCall(const char* name) {
  return reinterpret_cast<Function*>(dlsym(RTLD_NEXT, name));
}

}  // namespace umbrane::testing
