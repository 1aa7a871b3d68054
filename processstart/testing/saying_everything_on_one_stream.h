#pragma once
// A child of the test whose standard error goes where its standard output goes, so that the
// outcome's output is everything the child said, in order: for what a step holds back from
// standard error and says, or not, later. Header-only.

#include <unistd.h>

#include <functional>
#include <optional>

#include "core/testing/child_process.h"

namespace umbrane::testing {

inline std::optional<ChildOutcome> SayingEverythingOnOneStream(const std::function<int()>& work) {
  return RunInChild([] { return dup2(STDOUT_FILENO, STDERR_FILENO) == STDERR_FILENO; }, work);
}

}  // namespace umbrane::testing
