// oblique-scenario: runs the oblique editor's geometry on one scene given as JSON (a file, or
// standard input for "-") and writes the results as one JSON document. Exit 2 with one line
// on input that cannot be read or is refused, 1 with one line when the document cannot be
// written (a full disk, a file-size limit, a closed or read-only standard output) or memory
// runs out.

#include <string>

#include "commandline/one_line_end.h"
#include "commandline/scenario_json_input.h"
#include "commandline/standard_output.h"
#include "commandline/usage.h"
#include "obliqueedit/geometry/scenario/oblique_scenario.h"
#include "processstart/process_start.h"

namespace {

using umbrane::oblique_scenario::ScenarioError;

int Run(const std::string& scenePath) {
  const auto scenario =
      umbrane::oblique_scenario::ParseScenario(umbrane::commandline::ReadScenarioDocument<ScenarioError>(scenePath));
  umbrane::commandline::WriteResultsToStandardOutput(umbrane::oblique_scenario::RunScenario(scenario).dump() + '\n');
  return 0;
}

constexpr umbrane::commandline::Usage kUsage{"oblique-scenario",
                                             "usage: oblique-scenario SCENE.json (or - for standard input)\n"};

}  // namespace

int main(int argc, char** argv) {
  processstart::PrepareProcess();
  if (const auto answered = umbrane::commandline::AnswerCommandLine(kUsage, argc, argv, {}, {1, 1})) return *answered;
  return umbrane::commandline::RunToOneLine<ScenarioError>("oblique-scenario", [&] { return Run(argv[1]); });
}
