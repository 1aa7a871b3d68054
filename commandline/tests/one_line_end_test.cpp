// The runners' one way of ending in one line, on messages no runner's input reaches today:
// a reason the system or a library words over several lines must still end the run in one,
// or a caller that reads the first line of standard error reads half of it.

#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <string>

#include "commandline/one_line_end.h"

namespace umbrane {
namespace {

// What EndWithOneLine writes to standard error's descriptor, caught in a file in memory.
std::string EndedWith(std::string_view message) {
  const int caught = memfd_create("caught standard error", MFD_CLOEXEC);
  const int standardError = dup(STDERR_FILENO);
  if (caught < 0 || standardError < 0 || dup2(caught, STDERR_FILENO) < 0) {
    ADD_FAILURE() << "standard error cannot be caught";
    return {};
  }
  const int code = commandline::EndWithOneLine("some-runner", message, commandline::kRunnerBadInput);
  dup2(standardError, STDERR_FILENO);
  close(standardError);
  EXPECT_EQ(code, commandline::kRunnerBadInput);
  std::string said(4096, '\0');
  const ssize_t got = pread(caught, said.data(), said.size(), 0);
  close(caught);
  said.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
  return said;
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
