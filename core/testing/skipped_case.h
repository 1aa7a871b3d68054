#pragma once
// One case of a test's table that cannot run where the test runs, such as a device node an
// ordinary user may not make, is named in the test's output with its reason, and the test
// goes on with its other cases. GTEST_SKIP would end the whole test, so the cases that can
// run would not; a table that quietly drops the case would pass without ever checking it.
// Header-only.

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <iostream>
#include <string>
#include <string_view>

#include "core/testing/scratch_node.h"

namespace umbrane::testing {

// Announces one left-out case in the output and in the test's XML report. The mark differs
// from GoogleTest's skip line on purpose: ctest takes "[  SKIPPED ]" anywhere in a test's
// output for the whole test skipped, which would hide the cases that did run.
inline void SkipCase(std::string_view caseName, std::string_view reason) {
  std::cout << "[ SKIPPED CASE ] " << caseName << ": " << reason << std::endl;
  ::testing::Test::RecordProperty("skipped case: " + std::string(caseName), std::string(reason));
}

// Whether a case that needs `device` may run. Without the right to make device nodes the
// case is announced as skipped; a device that could not be made for any other reason (the
// name taken, the folder not writable) is the test's own fault and fails it.
inline bool DeviceCaseRuns(const ScratchDevice& device, std::string_view caseName) {
  if (device.Made()) return true;
  if (device.MakeError() == EPERM) {
    SkipCase(caseName, kDeviceNodeNeedsRoot);
  } else {
    ADD_FAILURE() << caseName << ": " << device.Path() << " could not be made (" << std::strerror(device.MakeError())
                  << ")";
  }
  return false;
}

}  // namespace umbrane::testing
