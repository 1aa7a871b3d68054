// autotrace-scenario: see autotrace_scenario.h. Exit 2 with one line on bad input, 1 with one
// line when the document cannot be written or the machine fails the run (no memory left).

#include <cstdint>
#include <string>
#include <vector>

#include "autotrace/scenario/autotrace_scenario.h"
#include "commandline/one_line_end.h"
#include "commandline/standard_output.h"
#include "commandline/usage.h"
#include "processstart/process_start.h"

namespace {

namespace scenario = umbrane::autotrace_scenario;

int Run(const std::vector<std::string>& arguments) {
  const scenario::Options options = scenario::ParseArguments(arguments);
  const umbrane::GreyPicture picture = scenario::ReadPicture(options.image);
  umbrane::commandline::WriteResultsToStandardOutput(scenario::RunClicks(options, picture).dump() + '\n');
  return 0;
}

constexpr umbrane::commandline::Usage kUsage{
    "autotrace-scenario",
    "usage: autotrace-scenario [--altitudes FLAT_M OBLIQUE_M] [--view-width W] [--pixel] IMAGE X Y [X Y ...]\n"};

}  // namespace

int main(int argc, char** argv) {
  // A file-size limit then fails the write to standard output instead of killing the
  // runner, and a closed standard output is never the picture file's descriptor.
  processstart::PrepareProcess();
  // The options' values and the clicks are counted with the image: one word at least. Their
  // order and number the runner's own reading checks, and says what is wrong in one line.
  if (const auto answered = umbrane::commandline::AnswerCommandLine(
          kUsage, argc, argv, {"--altitudes", "--view-width", "--pixel"}, {1, SIZE_MAX})) {
    return *answered;
  }
  return umbrane::commandline::RunToOneLine<scenario::ScenarioError>(
      "autotrace-scenario", [argc, argv] { return Run(std::vector<std::string>(argv + 1, argv + argc)); },
      "not enough memory for the picture and its clicks");
}
