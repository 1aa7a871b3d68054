// core-scenario: runs the computation core on one scene given as JSON (a file, or standard
// input for "-") and writes the results as one JSON document. Exit 2 with one line on input
// that cannot be read or is refused, 1 with one line when the results cannot be written
// (a full disk, a file-size limit, a closed or read-only standard output) or memory runs out.
//
// Each run's result goes to a temporary file (results_spool.h) as soon as the run is done, so
// memory holds one run's result however many runs a scene asks for; the document is copied
// to standard output only once every run has succeeded, so a refused run leaves nothing there.

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "commandline/one_line_end.h"
#include "commandline/scenario_json_input.h"
#include "commandline/standard_output.h"
#include "commandline/usage.h"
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

// Copies the spooled document to standard output; throws ResultsNotWritten with the line
// that says why when it cannot be read back or written.
void CopyToStandardOutput(std::FILE* spool) {
  char buffer[1 << 16];
  std::size_t got = 0;
  while ((got = std::fread(buffer, 1, sizeof buffer, spool)) > 0) {
    umbrane::commandline::WriteResultsToStandardOutput(std::string_view(buffer, got));
  }
  if (std::ferror(spool) != 0) {
    throw ResultsNotWritten(std::string("cannot read the results back from their temporary file: ") +
                            std::strerror(errno));
  }
}

int Run(const std::string& scenePath) {
  const umbrane::scenario::Scenario scenario =
      umbrane::scenario::ParseScenario(umbrane::commandline::ReadScenarioDocument<ScenarioError>(scenePath));
  umbrane::scenario::ResultsSpool spool;
  SpoolResults(scenario, spool);
  CopyToStandardOutput(spool.Finish());
  return 0;
}

constexpr umbrane::commandline::Usage kUsage{"core-scenario",
                                             "usage: core-scenario SCENE.json (or - for standard input)\n"};

}  // namespace

int main(int argc, char** argv) {
  processstart::PrepareProcess();
  if (const auto answered = umbrane::commandline::AnswerCommandLine(kUsage, argc, argv, {}, {1, 1})) return *answered;
  return umbrane::commandline::RunToOneLine<ScenarioError>("core-scenario", [&] { return Run(argv[1]); });
}
