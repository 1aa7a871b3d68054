// oblique-scenario: runs the oblique editor's geometry on one scene given as JSON (a file, or
// standard input for "-") and writes the results as one JSON document. Exit 2 with one line
// on input that cannot be read or is refused, 1 with one line when the document cannot be
// written (a full disk, a file-size limit, a closed or read-only standard output) or memory
// runs out.

#include <iostream>
#include <string>

#include "core/testing/runner_exit.h"
#include "core/testing/scenario_json_input.h"
#include "core/testing/standard_output.h"
#include "obliqueedit/geometry/scenario/oblique_scenario.h"
#include "safefile/process_start.h"

namespace {

using umbrane::oblique_scenario::ScenarioError;

int Run(const std::string& scenePath) {
  const auto scenario =
      umbrane::oblique_scenario::ParseScenario(umbrane::testing::ReadScenarioDocument<ScenarioError>(scenePath));
  if (!umbrane::testing::WriteToStandardOutput(umbrane::oblique_scenario::RunScenario(scenario).dump() + '\n')) {
    throw umbrane::testing::ResultsNotWritten(umbrane::testing::kCannotWriteStandardOutput);
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  safefile::PrepareProcess();
  if (argc != 2) {
    std::cerr << "usage: oblique-scenario SCENE.json (or - for standard input)\n";
    return umbrane::testing::kRunnerBadInput;
  }
  return umbrane::testing::RunToOneLine<ScenarioError>("oblique-scenario", [&] { return Run(argv[1]); });
}
