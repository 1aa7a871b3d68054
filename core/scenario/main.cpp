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

#include "core/scenario/results_spool.h"
#include "core/scenario/scenario.h"
#include "core/testing/runner_exit.h"
#include "core/testing/scenario_json_input.h"
#include "core/testing/standard_output.h"
#include "safefile/process_start.h"

namespace {

using umbrane::scenario::ScenarioError;
using umbrane::testing::ResultsNotWritten;

void Write(std::FILE* file, const std::string& text) {
  if (std::fwrite(text.data(), 1, text.size(), file) != text.size()) {
    throw ResultsNotWritten("cannot write the results to a temporary file");
  }
}

// Runs the scene into the spool file as {"runs":[...]} followed by a line end.
void SpoolResults(const umbrane::scenario::Scenario& scenario, std::FILE* spool) {
  Write(spool, "{\"runs\":[");
  bool first = true;
  umbrane::scenario::RunScenario(scenario, [&](const nlohmann::json& run) {
    Write(spool, first ? run.dump() : "," + run.dump());
    first = false;
  });
  Write(spool, "]}\n");
  if (std::fflush(spool) != 0) throw ResultsNotWritten("cannot write the results to a temporary file");
}

bool CopyToStandardOutput(std::FILE* spool) {
  std::rewind(spool);
  char buffer[1 << 16];
  std::size_t got = 0;
  while ((got = std::fread(buffer, 1, sizeof buffer, spool)) > 0) {
    if (!umbrane::testing::WriteToStandardOutput(std::string(buffer, got))) return false;
  }
  return std::ferror(spool) == 0;
}

int Run(const std::string& scenePath) {
  const umbrane::scenario::Scenario scenario =
      umbrane::scenario::ParseScenario(umbrane::testing::ReadScenarioDocument<ScenarioError>(scenePath));
  const umbrane::scenario::SpoolFile spool = umbrane::scenario::OpenResultsSpool();
  SpoolResults(scenario, spool.get());
  if (!CopyToStandardOutput(spool.get())) throw ResultsNotWritten(umbrane::testing::kCannotWriteStandardOutput);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  safefile::PrepareProcess();
  if (argc != 2) {
    std::cerr << "usage: core-scenario SCENARIO.json (or - for standard input)\n";
    return umbrane::testing::kRunnerBadInput;
  }
  return umbrane::testing::RunToOneLine<ScenarioError>("core-scenario", [&] { return Run(argv[1]); });
}
