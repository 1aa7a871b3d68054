#pragma once
// autotrace-scenario's one refusal of its input: bad arguments or a picture it cannot read.
// The runner exits 2 with its message as the one line.

#include <stdexcept>

namespace umbrane::autotrace_scenario {

class ScenarioError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace umbrane::autotrace_scenario
