// core-scenario: runs the computation core on one scene given as JSON (a file, or standard
// input for "-") and writes the results as one JSON document. Exit 2 on bad input.

#include <fstream>
#include <iostream>
#include <string>

#include "core/scenario/scenario.h"

namespace {

constexpr int kBadInput = 2;

nlohmann::json ReadDocument(const std::string& path) {
  try {
    if (path == "-") return nlohmann::json::parse(std::cin);
    std::ifstream file(path, std::ios::binary);
    if (!file) throw umbrane::scenario::ScenarioError("cannot open " + path);
    return nlohmann::json::parse(file);
  } catch (const nlohmann::json::exception& error) {
    throw umbrane::scenario::ScenarioError(std::string("not valid JSON: ") + error.what());
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: core-scenario SCENARIO.json (or - for standard input)\n";
    return kBadInput;
  }
  try {
    const umbrane::scenario::Scenario scenario = umbrane::scenario::ParseScenario(ReadDocument(argv[1]));
    std::cout << umbrane::scenario::RunScenario(scenario).dump() << '\n';
    return 0;
  } catch (const umbrane::scenario::ScenarioError& error) {
    std::cerr << "core-scenario: " << error.what() << '\n';
    return kBadInput;
  }
}
