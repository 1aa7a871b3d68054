// core-scenario: runs the computation core on one scene given as JSON (a file, or standard
// input for "-") and writes the results as one JSON document. Exit 2 with one line on input
// that cannot be read or is refused, 1 with one line when the results cannot be written
// (a full disk, a file-size limit, a closed or read-only standard output) or memory runs out.
//
// Each run's result goes to a temporary file (results_spool.h) as soon as the run is done, so
// memory holds one run's result however many runs a scene asks for; the document is copied
// to standard output only once every run has succeeded, so a refused run leaves nothing there.

#include <cstdio>
#include <iostream>
#include <string>

#include "commandline/one_line_end.h"
#include "commandline/scenario_json_input.h"
#include "commandline/standard_output.h"
#include "core/scenario/results_spool.h"
#include "core/scenario/scenario.h"
#include "processstart/process_start.h"

namespace {

using umbrane::scenario::ScenarioError;
using umbrane::commandline::ResultsNotWritten;

// Runs the scene into the spool as {"runs":[...]} followed by a line end.
void SpoolResults(const umbrane::scenario::Scenario& scenario, umbrane::scenario::ResultsSpool& spool) {
  spool.Write("{\"runs\":[");
  bool first = true;
  umbrane::scenario::RunScenario(scenario, [&](const nlohmann::json& run) {
    spool.Write(first ? run.dump() : "," + run.dump());
    first = false;
  });
  spool.Write("]}\n");
}

bool CopyToStandardOutput(std::FILE* spool) {
  char buffer[1 << 16];
  std::size_t got = 0;
  while ((got = std::fread(buffer, 1, sizeof buffer, spool)) > 0) {
    if (!umbrane::commandline::WriteToStandardOutput(std::string(buffer, got))) return false;
  }
  return std::ferror(spool) == 0;
}

int Run(const std::string& scenePath) {
  const umbrane::scenario::Scenario scenario =
      umbrane::scenario::ParseScenario(umbrane::commandline::ReadScenarioDocument<ScenarioError>(scenePath));
  umbrane::scenario::ResultsSpool spool;
  SpoolResults(scenario, spool);
  if (!CopyToStandardOutput(spool.Finish())) throw ResultsNotWritten(umbrane::commandline::kCannotWriteStandardOutput);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  processstart::PrepareProcess();
  if (argc != 2) {
    std::cerr << "usage: core-scenario SCENARIO.json (or - for standard input)\n";
    return umbrane::commandline::kRunnerBadInput;
  }
  return umbrane::commandline::RunToOneLine<ScenarioError>("core-scenario", [&] { return Run(argv[1]); });
}
