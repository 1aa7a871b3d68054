#pragma once
// For tests that a program does not take memory it has no need of: the smallest address
// space a program runs its plain case in, found on the machine and build at hand, since what
// a program needs to start (its libraries, a sanitizer's none) differs between them. A test
// then gives the program a little more than that for a case that must need no more, so one
// that reserves what it does not need fails at once. Header-only.

#include <sys/resource.h>

#include <functional>
#include <string>

namespace umbrane::testing {

// The shell command that runs `command` with its address space held to `kibibytes`, as
// `ulimit -v` holds it. The limit is set in the shell that starts the program: set in a
// test's child before, it would also hold the copy of the test in that child, which takes
// more than a small program does.
inline std::string WithinAddressSpace(rlim_t kibibytes, const std::string& command) {
  return "ulimit -v " + std::to_string(kibibytes) + " && " + command;
}

// The smallest address space in KiB, to 64 KiB, in which `runs` (the plain case run within
// that many KiB) succeeds; 0 when it does not even succeed within 1 GiB.
inline rlim_t SmallestAddressSpace(const std::function<bool(rlim_t kibibytes)>& runs) {
  rlim_t tooSmall = 0;
  rlim_t enough = rlim_t{1} << 20;
  if (!runs(enough)) return 0;
  while (enough - tooSmall > 64) {
    const rlim_t middle = tooSmall + (enough - tooSmall) / 2;
    (runs(middle) ? enough : tooSmall) = middle;
  }
  return enough;
}

}  // namespace umbrane::testing
