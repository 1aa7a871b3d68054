// The tests' guard against readers and writers that wait on a pipe nobody else opens.
#include "core/testing/unwritten_pipe.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>

#include "core/testing/child_process.h"
#include "core/testing/hang_guard.h"
#include "core/testing/scratch_folder.h"

namespace umbrane::testing {
namespace {

class PipeWaitGuardTest : public testing::ScratchFolderTest {};

// Time passing with nobody on the pipe, as a slow run on a busy machine has it, is no wait;
// a reader stuck opening the pipe is let go and counted. No patience: the guard looks at once.
TEST_F(PipeWaitGuardTest, CountsOnlyAReaderThatHoldsThePipe) {
  const UnwrittenPipe pipe(folder_ + "/pipe");
  ASSERT_TRUE(pipe.Made());
  {
    PipeWaitGuard guard(pipe.Path(), std::chrono::seconds(0));
    std::this_thread::sleep_for(std::chrono::seconds(1));  // time for several looks
    EXPECT_FALSE(guard.Waited());
  }
  {
    PipeWaitGuard guard(pipe.Path(), std::chrono::seconds(0));
    // Waits for a writer: only the guard's own ends the wait.
    const int reader = open(pipe.Path().c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(reader, 0);
    close(reader);
    EXPECT_TRUE(guard.Waited());
  }
}

// A table may watch a name that is a plain file or a folder in some of its rows: opened
// from either side, such a name has no other end, and nothing is counted.
TEST_F(PipeWaitGuardTest, ANameThatIsNoPipeIsNeverAWait) {
  const std::string file = folder_ + "/plain.dat";
  { std::ofstream(file) << "plain"; }
  const std::string folder = folder_ + "/folder.dat";
  std::filesystem::create_directory(folder);
  for (const std::string& name : {file, folder}) {
    SCOPED_TRACE(name);
    PipeWaitGuard guard(name, std::chrono::seconds(0));
    std::this_thread::sleep_for(std::chrono::seconds(1));  // time for several looks
    EXPECT_FALSE(guard.Waited());
  }
}

// A writer that comes and goes, as an honest run's does, is no wait: it holds the pipe for
// moments, each well inside the patience, and the guard looks only after. Here it stays for
// several of the guard's looks, so a guard that looked before its patience would count it;
// the patience leaves a busy machine seconds more than that.
TEST_F(PipeWaitGuardTest, AWriterThatComesAndGoesIsNoWait) {
  const UnwrittenPipe pipe(folder_ + "/pipe");
  ASSERT_TRUE(pipe.Made());
  constexpr std::chrono::seconds kPatience(10);
  const auto start = std::chrono::steady_clock::now();
  PipeWaitGuard guard(pipe.Path(), kPatience);
  {
    // The test's own reader, so the writer need not wait.
    const int reader = open(pipe.Path().c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(reader, 0);
    const int writer = open(pipe.Path().c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    EXPECT_GE(writer, 0);
    constexpr char kBytes[] = "written and gone";
    EXPECT_EQ(write(writer, kBytes, sizeof kBytes), static_cast<ssize_t>(sizeof kBytes));
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    close(writer);
    close(reader);
  }
  std::this_thread::sleep_until(start + kPatience + std::chrono::seconds(1));  // time for several looks
  EXPECT_FALSE(guard.Waited());
}

// A writer stuck opening the pipe for want of a reader is let go and counted, and all it
// writes then, far more than a pipe holds, is taken: it neither waits on the full pipe nor
// dies of a pipe whose reader went. It writes in a child process, so a writer the guard
// leaves waiting fails the test after the shared patience (the alarm ends it), as does one
// killed for writing to a pipe nobody reads.
TEST_F(PipeWaitGuardTest, LetsAWaitingWriterGoAndTakesAllItWrites) {
  const UnwrittenPipe pipe(folder_ + "/pipe");
  ASSERT_TRUE(pipe.Made());
  PipeWaitGuard guard(pipe.Path(), std::chrono::seconds(1));
  const auto endAfterTheSharedPatience = [] {
    alarm(static_cast<unsigned>(std::chrono::duration_cast<std::chrono::seconds>(kHangGuard).count()));
    return true;
  };
  const std::optional<ChildOutcome> outcome = RunInChild(endAfterTheSharedPatience, [&pipe] {
    const int writer = open(pipe.Path().c_str(), O_WRONLY | O_CLOEXEC);  // waits for a reader
    if (writer < 0) return 1;
    const std::string bytes(1 << 20, 'x');
    for (std::size_t written = 0; written < bytes.size();) {
      const ssize_t count = write(writer, bytes.data() + written, bytes.size() - written);
      if (count < 0) return 2;
      written += static_cast<std::size_t>(count);
    }
    return close(writer) == 0 ? 0 : 3;
  });
  ASSERT_TRUE(outcome.has_value()) << "the writer could not be started";
  EXPECT_EQ(outcome->exitCode, 0) << "-1: still waiting after the shared patience, or killed by a lost reader";
  EXPECT_TRUE(guard.Waited());
}

}  // namespace
}  // namespace umbrane::testing
