// autotrace-scenario: see autotrace_scenario.h. Exit 2 with one line on bad input, 1 with one
// line when the document cannot be written.

#include <iostream>
#include <string>
#include <vector>

#include "autotrace/scenario/autotrace_scenario.h"
#include "core/testing/standard_output.h"

int main(int argc, char** argv) {
  namespace scenario = umbrane::autotrace_scenario;
  try {
    const scenario::Options options = scenario::ParseArguments(std::vector<std::string>(argv + 1, argv + argc));
    const umbrane::GreyPicture picture = scenario::ReadPicture(options.image);
    if (!umbrane::testing::WriteToStandardOutput(scenario::RunClicks(options, picture).dump() + '\n')) {
      std::cerr << "autotrace-scenario: " << umbrane::testing::kCannotWriteStandardOutput << '\n';
      return 1;
    }
    return 0;
  } catch (const scenario::ScenarioError& error) {
    std::cerr << "autotrace-scenario: " << error.what() << '\n';
    return 2;
  }
}
