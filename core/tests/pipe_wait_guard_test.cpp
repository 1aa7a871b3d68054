// The tests' guard against readers that wait on a pipe nobody writes to.
#include "core/testing/unwritten_pipe.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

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

}  // namespace
}  // namespace umbrane::testing
