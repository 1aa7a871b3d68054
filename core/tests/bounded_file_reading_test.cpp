#include "core/bounded_file_reading.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "core/testing/scratch_folder.h"
#include "core/testing/scratch_node.h"
#include "core/testing/skipped_case.h"
#include "core/testing/unwritten_pipe.h"

namespace umbrane {
namespace {

constexpr std::size_t kBound = 1000;

struct Outcome {
  std::optional<std::string> bytes;
  FileReadFailure failure = FileReadFailure::kNone;
};

Outcome Read(const std::string& path) {
  Outcome outcome;
  outcome.bytes = ReadBoundedFile(path, kBound, &outcome.failure);
  return outcome;
}

void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

class BoundedFileReadingTest : public testing::ScratchFolderTest {};

// Regular files up to the bound are read whole; a larger one is refused by its size.
TEST_F(BoundedFileReadingTest, RegularFilesAreReadWholeUpToTheBound) {
  struct Case {
    std::size_t size;
    FileReadFailure failure;
  };
  const Case cases[] = {{0, FileReadFailure::kNone},
                        {1, FileReadFailure::kNone},
                        {kBound, FileReadFailure::kNone},
                        {kBound + 1, FileReadFailure::kTooLarge},
                        {100 * kBound, FileReadFailure::kTooLarge}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size);
    const std::string path = folder_ + "/file.dat";
    WriteFile(path, std::string(c.size, 'x'));
    const Outcome outcome = Read(path);
    EXPECT_EQ(outcome.failure, c.failure);
    ASSERT_EQ(outcome.bytes.has_value(), c.failure == FileReadFailure::kNone);
    if (outcome.bytes) {
      EXPECT_EQ(*outcome.bytes, std::string(c.size, 'x'));
    }
  }
}

// Special files as a user's machine has them: none makes the read wait for ever or read
// without a bound.
TEST_F(BoundedFileReadingTest, SpecialFilesNeitherBlockNorReadWithoutABound) {
  const testing::UnwrittenPipe pipe(folder_ + "/pipe");
  ASSERT_TRUE(pipe.Made());
  const testing::ScratchDevice zero(folder_ + "/zero", testing::ScratchDevice::kZero);
  const testing::ScratchDevice null(folder_ + "/null", testing::ScratchDevice::kNull);
  struct Case {
    const char* what;
    std::string path;
    std::optional<std::string> bytes;
    FileReadFailure failure;
    const testing::ScratchDevice* device = nullptr;  // the node the case reads, if it is one
  };
  const Case cases[] = {
      {"a named pipe nobody writes to", pipe.Path(), std::nullopt, FileReadFailure::kCannotOpen},
      {"a folder", folder_, std::nullopt, FileReadFailure::kCannotOpen},
      {"a missing file", folder_ + "/none.dat", std::nullopt, FileReadFailure::kCannotOpen},
      {"a device that never ends", zero.Path(), std::nullopt, FileReadFailure::kTooLarge, &zero},
      {"an empty device", null.Path(), std::string(), FileReadFailure::kNone, &null},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.device != nullptr && !testing::DeviceCaseRuns(*c.device, c.what)) continue;
    testing::PipeWaitGuard guard(pipe.Path());
    const Outcome outcome = Read(c.path);
    EXPECT_FALSE(guard.Waited());
    EXPECT_EQ(outcome.bytes, c.bytes);
    EXPECT_EQ(outcome.failure, c.failure);
  }
}

// A pipe with a writer is read to its end, and only up to the bound.
TEST_F(BoundedFileReadingTest, APipeWithAWriterIsReadUpToTheBound) {
  std::signal(SIGPIPE, SIG_IGN);  // the writer of a pipe the reader gave up on gets EPIPE
  const std::string pipe = folder_ + "/pipe";
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  for (const std::size_t size : {std::size_t{5}, kBound, kBound + 1, 80 * kBound}) {
    SCOPED_TRACE(size);
    // A reader that reads nothing lets the writer open the pipe before the read begins.
    const int idleReader = open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(idleReader, 0);
    const int writeEnd = open(pipe.c_str(), O_WRONLY);
    ASSERT_GE(writeEnd, 0);
    std::thread writer([writeEnd, size] {
      const std::string bytes(size, 'p');
      std::size_t written = 0;
      while (written < bytes.size()) {
        const ssize_t now = write(writeEnd, bytes.data() + written, bytes.size() - written);
        if (now <= 0) break;  // every reader is gone
        written += static_cast<std::size_t>(now);
      }
      close(writeEnd);
    });
    const Outcome outcome = Read(pipe);
    close(idleReader);
    writer.join();
    if (size <= kBound) {
      EXPECT_EQ(outcome.bytes, std::string(size, 'p'));
    } else {
      EXPECT_EQ(outcome.bytes, std::nullopt);
      EXPECT_EQ(outcome.failure, FileReadFailure::kTooLarge);
    }
  }
}

}  // namespace
}  // namespace umbrane
