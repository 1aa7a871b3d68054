// What a step says on standard error while it is held: said when the step ends unless it was
// taken, and taken as a line or whole, within a bound, with standard error put back at once.
#include <QByteArray>
#include <QString>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <optional>
#include <stdexcept>
#include <string>

#include "core/testing/sanitized_build.h"
#include "messagetext/one_line.h"
#include "processstart/standard_error_held.h"
#include "processstart/testing/saying_everything_on_one_stream.h"

namespace processstart {
namespace {

namespace testing = umbrane::testing;

// What a step says while held: taken as a failure's reason, it is not said again; left, it
// is said when the step ends, as it would have been; given up by an exception, whose own
// end says why, it is not said. A line that ends the process at once inside the step goes
// to the standard error the process was given, where it is said, and not among the held
// words, which are never said then.
TEST(StandardErrorHeld, WordsTakenAreNotSaidAgainAndWordsLeftAreSaid) {
  enum class Step { kTaken, kLeft, kThrown, kEndedAtOnce };
  const struct {
    const char* what;
    Step step;
    std::string said;
  } cases[] = {
      {"taken", Step::kTaken, "taken: the last line|after\n"},
      {"left", Step::kLeft, "an early line\nthe last line\nafter\n"},
      {"given up by an exception", Step::kThrown, "after\n"},
      {"ended at once", Step::kEndedAtOnce, "the process's last line\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::optional<testing::ChildOutcome> child = testing::SayingEverythingOnOneStream([&] {
      QString taken;
      try {
        StandardErrorHeld held;
        std::fputs("an early line\nthe last line\n", stderr);
        if (c.step == Step::kTaken) taken = held.TakeLastLine();
        if (c.step == Step::kThrown) throw std::runtime_error("given up");
        if (c.step == Step::kEndedAtOnce) {
          messagetext::WriteOnOneLine(StandardErrorHeld::OriginalDescriptor(), "the process's last line");
          messagetext::EndLine(StandardErrorHeld::OriginalDescriptor());
          _exit(0);
        }
      } catch (const std::runtime_error&) {
      }
      if (c.step == Step::kTaken) std::printf("taken: %s|", taken.toLocal8Bit().constData());
      std::fflush(stdout);
      std::fputs("after\n", stderr);
      return 0;
    });
    ASSERT_TRUE(child.has_value());
    EXPECT_EQ(child->exitCode, 0);
    EXPECT_EQ(child->output, c.said);
  }
}

// Everything said while held, taken whole or its first bytes up to a bound (also past the
// size of one read), comes back byte for byte and is not said again; standard error is the
// original one from the take on, while the hold still stands.
TEST(StandardErrorHeld, EverythingTakenComesBackWithinItsBoundAndStandardErrorIsBackAtOnce) {
  const std::string lines = "an early line\nthe last line without its end";
  const std::string longWords(10'000, 'w');
  const struct {
    const char* what;
    std::string said;
    qsizetype mostBytes;
    std::string taken;
  } cases[] = {
      {"whole", lines, 64 * 1024, lines},
      {"up to a bound", lines, 5, "an ea"},
      {"up to a bound past one read", longWords, 6'000, std::string(6'000, 'w')},
      {"nothing said", "", 64 * 1024, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::optional<testing::ChildOutcome> child = testing::SayingEverythingOnOneStream([&] {
      QByteArray taken;
      {
        StandardErrorHeld held;
        std::fputs(c.said.c_str(), stderr);
        taken = held.PutBackAndTakeAll(c.mostBytes);
        std::fputs("said while the hold stands|", stderr);
      }
      std::printf("taken: %s|", taken.constData());
      std::fflush(stdout);
      std::fputs("after\n", stderr);
      return 0;
    });
    ASSERT_TRUE(child.has_value());
    EXPECT_EQ(child->exitCode, 0);
    EXPECT_EQ(child->output, "said while the hold stands|taken: " + c.taken + "|after\n");
  }
}

// The words left are said as the hold ends also where no memory can be had any more: the
// step may be ending because memory ran out, and the hold's end is a destructor, which may
// not throw. Several mebibytes held, more than any buffer on hand, with every new mapping
// refused, still come out whole.
TEST(StandardErrorHeld, WordsLeftAreSaidWithoutMemoryToSpare) {
  if (testing::kSanitizedBuild) {
    GTEST_SKIP() << "a sanitizer's runtime maps memory of its own as the process goes on, which the bound refuses";
  }
  const std::string words(4 * 1024 * 1024, 'w');
  const std::optional<testing::ChildOutcome> child = testing::SayingEverythingOnOneStream([&] {
    {
      StandardErrorHeld held;
      std::fputs(words.c_str(), stderr);
      std::fflush(stderr);
      // Below what the process has already: every new mapping, every growth of the heap fails.
      const rlimit none{0, 0};
      if (setrlimit(RLIMIT_AS, &none) != 0) return 125;
    }
    return 0;
  });
  ASSERT_TRUE(child.has_value());
  EXPECT_EQ(child->exitCode, 0) << "-1: ended by a signal (an allocation that failed in the destructor)";
  EXPECT_TRUE(child->output == words) << "said " << child->output.size() << " of " << words.size() << " bytes";
}

}  // namespace
}  // namespace processstart
