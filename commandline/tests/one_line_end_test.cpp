// The runners' one way of ending in one line, on messages no runner's input reaches today:
// a reason the system or a library words over several lines must still end the run in one,
// or a caller that reads the first line of standard error reads half of it.

#include <gtest/gtest.h>

#include <iostream>
#include <sstream>
#include <string>

#include "commandline/one_line_end.h"

namespace umbrane {
namespace {

// What EndWithOneLine writes to standard error, caught.
std::string EndedWith(std::string_view message) {
  std::ostringstream caught;
  std::streambuf* const standardError = std::cerr.rdbuf(caught.rdbuf());
  const int code = commandline::EndWithOneLine("some-runner", message, commandline::kRunnerBadInput);
  std::cerr.rdbuf(standardError);
  EXPECT_EQ(code, commandline::kRunnerBadInput);
  return caught.str();
}

TEST(RunnerExit, EveryLineBreakInTheMessageBecomesABlank) {
  struct Case {
    std::string_view message;
    std::string line;
  };
  const Case cases[] = {
      {"one line", "some-runner: one line\n"},
      {"first\nsecond", "some-runner: first second\n"},
      {"first\rsecond", "some-runner: first second\n"},
      {"first\r\nsecond\nthird", "some-runner: first  second third\n"},
      {"ends in a break\n", "some-runner: ends in a break \n"},
      {"\n\r", "some-runner:   \n"},
      {"", "some-runner: \n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(std::string(c.message)));
    EXPECT_EQ(EndedWith(c.message), c.line);
  }
}

}  // namespace
}  // namespace umbrane
