// How the asset generator ends at a crash, as the font library has under a memory limit: a
// build step is owed one line and exit 1 all the same, naming the signal, and the line
// reaches the standard error the run was given even while the picture save holds what the
// process says there (it would otherwise be held, and never said), and when the crash is
// that the stack ran out (a small `ulimit -s`), which leaves no room on it for the handler.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <stdlib.h>
#include <string.h>

#include <algorithm>
#include <optional>
#include <string>

#include <QString>

#include "assets/generator/run_end.h"
#include "assets/tests/generator_run.h"
#include "core/testing/child_process.h"
#include "core/testing/preload.h"

namespace {

namespace testing = umbrane::testing;

using AssetGeneratorEnd = testing::AssetGeneratorTest;

TEST_F(AssetGeneratorEnd, ACrashEndsInOneLineThatNamesTheSignal) {
  const std::string preload = testing::PreloadWith(CRASH_PRELOAD_PATH);
  const std::string line = std::string("umbrane_asset_generator: the process ended by signal SIGSEGV (") +
                           sigdescr_np(SIGSEGV) + ")\n";
  // Far more than the generator needs, far less than an unbounded stack would take to use up.
  rlimit stack{};
  ASSERT_EQ(getrlimit(RLIMIT_STACK, &stack), 0);
  stack.rlim_cur = std::min<rlim_t>(8 * 1024 * 1024, stack.rlim_max);
  for (const char* point : {"save", "standard-error-held", "stack"}) {
    SCOPED_TRACE(point);
    const auto crashingAt = [&] {
      return setenv("LD_PRELOAD", preload.c_str(), 1) == 0 && setenv("UMBRANE_CRASH_AT", point, 1) == 0 &&
             setrlimit(RLIMIT_STACK, &stack) == 0;
    };
    const std::optional<testing::ChildOutcome> run = Generate(crashingAt, "pictures", output_);
    ASSERT_TRUE(run.has_value()) << "the generator could not be started with the preload";
    EXPECT_EQ(run->exitCode, 1) << "-1: ended by the signal itself\n" << run->output;
    EXPECT_EQ(run->output, line);
  }
}

// A failure's words hold line breaks where a library or the system put them: the
// generator's line folds each into a blank, however long the words are.
TEST(AssetGeneratorFail, SaysTheWordsOnOneLine) {
  const std::string words = std::string(254, 'a') + "\n\r" + std::string(300, 'b') + "\nend";
  std::string folded = words;
  for (char& c : folded) c = c == '\n' || c == '\r' ? ' ' : c;
  const std::optional<testing::ChildOutcome> child = testing::RunInChild(
      [] { return dup2(STDOUT_FILENO, STDERR_FILENO) == STDERR_FILENO; },
      [&] { return umbrane::generator::Fail(QString::fromStdString(words)) ? 0 : 1; });
  ASSERT_TRUE(child.has_value());
  EXPECT_EQ(child->exitCode, 1);
  EXPECT_EQ(child->output, "umbrane_asset_generator: " + folded + "\n");
}

}  // namespace
