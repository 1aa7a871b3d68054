// oblique-scenario: runs the oblique editor's geometry on one scene given as JSON (a file, or
// standard input for "-") and writes the results as one JSON document. Exit 2 on bad input,
// 1 when the document cannot be written.

#include <iostream>
#include <string>

#include "core/testing/scenario_json_input.h"
#include "core/testing/standard_output.h"
#include "obliqueedit/geometry/scenario/oblique_scenario.h"

namespace {

constexpr int kBadInput = 2;

using umbrane::oblique_scenario::ScenarioError;

// One line, whatever the parser's text held.
std::string OneLine(std::string text) {
  for (char& c : text) {
    if (c == '\n' || c == '\r') c = ' ';
  }
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: oblique-scenario SCENE.json (or - for standard input)\n";
    return kBadInput;
  }
  try {
    const auto scenario = umbrane::oblique_scenario::ParseScenario(umbrane::testing::ReadScenarioDocument<ScenarioError>(argv[1]));
    if (!umbrane::testing::WriteToStandardOutput(umbrane::oblique_scenario::RunScenario(scenario).dump() + '\n')) {
      std::cerr << "oblique-scenario: " << umbrane::testing::kCannotWriteStandardOutput << '\n';
      return 1;
    }
    return 0;
  } catch (const ScenarioError& error) {
    std::cerr << "oblique-scenario: " << OneLine(error.what()) << '\n';
    return kBadInput;
  }
}
