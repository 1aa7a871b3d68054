// The runner's command line, once main has answered `--help` and refused an option it does not
// have (commandline/usage.h). An argument a refusal quotes is spelt as a file name is, so a
// newline or an escape sequence in it neither breaks the one line nor reaches the terminal.

#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "autotrace/scenario/autotrace_scenario.h"
#include "messagetext/name_in_message_bytes.h"

namespace umbrane::autotrace_scenario {
namespace {

// The whole text must be one finite number.
double FiniteNumber(const std::string& text, const char* what) {
  if (text.empty()) throw ScenarioError(std::string(what) + " is empty");
  char* end = nullptr;
  errno = 0;
  const double value = std::strtod(text.c_str(), &end);
  if (end != text.c_str() + text.size() || errno == ERANGE) {
    throw ScenarioError(std::string(what) + " is not a number: " + messagetext::NameInMessageBytes(text));
  }
  if (!std::isfinite(value)) {
    throw ScenarioError(std::string(what) + " is not finite: " + messagetext::NameInMessageBytes(text));
  }
  return value;
}

}  // namespace

Options ParseArguments(const std::vector<std::string>& arguments) {
  Options options;
  std::size_t i = 0;
  const auto next = [&](const char* option) -> const std::string& {
    if (i + 1 >= arguments.size()) throw ScenarioError(std::string(option) + " needs a value");
    return arguments[++i];
  };
  for (; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (argument == "--altitudes") {
      const std::string flat = next("--altitudes");
      const std::string oblique = next("--altitudes");
      options.altitudes = std::pair(flat, oblique);
    } else if (argument == "--view-width") {
      const double width = FiniteNumber(next("--view-width"), "--view-width");
      if (width <= 0) throw ScenarioError("--view-width must be above 0");
      options.viewWidth = width;
    } else if (argument == "--pixel") {
      options.pixel = true;
    } else {
      break;
    }
  }
  if (i >= arguments.size()) throw ScenarioError("no image given");
  options.image = arguments[i++];
  const std::size_t rest = arguments.size() - i;
  if (rest == 0 || rest % 2 != 0) throw ScenarioError("clicks come as X Y pairs, at least one");
  for (; i < arguments.size(); i += 2) {
    options.clicks.emplace_back(FiniteNumber(arguments[i], "X"), FiniteNumber(arguments[i + 1], "Y"));
  }
  return options;
}

}  // namespace umbrane::autotrace_scenario
