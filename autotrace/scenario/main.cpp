// autotrace-scenario: see autotrace_scenario.h. Exit 2 with one line on bad input, 1 with one
// line when the document cannot be written or the machine fails the run (no memory left).

#include <exception>
#include <iostream>
#include <new>
#include <string>
#include <vector>

#include "autotrace/scenario/autotrace_scenario.h"
#include "core/testing/standard_output.h"
#include "safefile/process_start.h"

namespace {

constexpr int kBadInput = 2;
constexpr int kNotDone = 1;

int Fail(int code, const std::string& message) {
  std::cerr << "autotrace-scenario: " << message << '\n';
  return code;
}

}  // namespace

int main(int argc, char** argv) {
  // A file-size limit then fails the write to standard output instead of killing the
  // runner, and a closed standard output is never the picture file's descriptor.
  safefile::PrepareProcess();
  namespace scenario = umbrane::autotrace_scenario;
  try {
    const scenario::Options options = scenario::ParseArguments(std::vector<std::string>(argv + 1, argv + argc));
    const umbrane::GreyPicture picture = scenario::ReadPicture(options.image);
    if (!umbrane::testing::WriteToStandardOutput(scenario::RunClicks(options, picture).dump() + '\n')) {
      return Fail(kNotDone, umbrane::testing::kCannotWriteStandardOutput);
    }
    return 0;
  } catch (const scenario::ScenarioError& error) {
    return Fail(kBadInput, error.what());
  } catch (const std::bad_alloc&) {
    return Fail(kNotDone, "not enough memory for the picture and its clicks");
  } catch (const std::exception& error) {
    // Nothing else is thrown on purpose; whatever is ends the run with one line all the same,
    // never with the runtime's abort.
    return Fail(kNotDone, error.what());
  }
}
