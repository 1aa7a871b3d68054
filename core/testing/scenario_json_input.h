#pragma once
// The scenario runners' input: one JSON document from a file, or from standard input for
// "-". Header-only; the user links nlohmann_json.

#include <fstream>
#include <iostream>
#include <string>

#include <nlohmann/json.hpp>

namespace umbrane::testing {

// The document at `path`; an unreadable file or text that is not JSON throws Error, which
// the runner reports as bad input.
template <typename Error>
nlohmann::json ReadScenarioDocument(const std::string& path) {
  try {
    if (path == "-") return nlohmann::json::parse(std::cin);
    std::ifstream file(path, std::ios::binary);
    if (!file) throw Error("cannot open " + path);
    return nlohmann::json::parse(file);
  } catch (const nlohmann::json::exception& error) {
    throw Error(std::string("not valid JSON: ") + error.what());
  }
}

}  // namespace umbrane::testing
