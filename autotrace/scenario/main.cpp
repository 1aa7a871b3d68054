// autotrace-scenario: see autotrace_scenario.h. Exit 2 with one line on bad input.

#include <iostream>
#include <string>
#include <vector>

#include "autotrace/scenario/autotrace_scenario.h"

int main(int argc, char** argv) {
  namespace scenario = umbrane::autotrace_scenario;
  try {
    const scenario::Options options = scenario::ParseArguments(std::vector<std::string>(argv + 1, argv + argc));
    const umbrane::GreyPicture picture = scenario::ReadPicture(options.image);
    // The editor's wall height needs the oblique view geometry, which this build does not
    // provide yet: every height stays null.
    const scenario::WallHeightFunction noHeight;
    std::cout << scenario::RunClicks(options, picture, noHeight).dump() << '\n';
    return 0;
  } catch (const scenario::ScenarioError& error) {
    std::cerr << "autotrace-scenario: " << error.what() << '\n';
    return 2;
  }
}
