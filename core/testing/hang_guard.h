#pragma once
// How long a test waits for something that has to come before it calls the wait a hang: far
// above the slowest honest wait on a loaded machine, yet below ctest's 600 s per test, so a
// hang fails with the test's own message. Header-only.

#include <unistd.h>

#include <chrono>

namespace umbrane::testing {

inline constexpr std::chrono::minutes kHangGuard{5};
// The same for Qt's waits, which take milliseconds as an int.
inline constexpr int kHangGuardMilliseconds =
    static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(kHangGuard).count());

// Ends this process by its alarm once the guard has passed: for a child process that runs a
// piece of a test, so that a wait that never ends fails the test instead of hanging it.
inline void EndAfterTheHangGuard() {
  alarm(static_cast<unsigned>(std::chrono::duration_cast<std::chrono::seconds>(kHangGuard).count()));
}

}  // namespace umbrane::testing
