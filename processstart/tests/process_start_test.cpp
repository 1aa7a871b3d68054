// A standard stream the caller closed is held by a placeholder from the program's first line,
// on any machine: also where the root folder may not be read (mode 0711, as hardened
// systems and chroots have it), where a placeholder opened to read it cannot be made. The
// placeholder takes no write and gives no read, and a message can still say the stream was
// closed. Where no placeholder at all can be made, the program ends at once with one line:
// going on, its first file would take the stream's number and receive what it prints.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <string>

#include "core/testing/child_process.h"
#include "core/testing/ordinary_user.h"
#include "core/testing/preload.h"
#include "core/testing/program_run.h"
#include "core/testing/scratch_folder.h"
#include "core/testing/skipped_case.h"
#include "processstart/process_start.h"

namespace {

namespace testing = umbrane::testing;

const char* const kStreamNames[] = {"standard input", "standard output", "standard error"};

// What a child finds of a stream it closed and then held; 0 when all is as it should be.
enum HeldStreamFault {
  kHeld = 0,
  kStillClosed = 10,
  kTakesAWrite,
  kGivesARead,
  kNotKnownAsClosed,
  kAnotherKnownAsClosed,
};

int CloseAndHold(int stream) {
  close(stream);
  processstart::HoldClosedStandardStreams();
  if (fcntl(stream, F_GETFD) == -1) return kStillClosed;
  char byte = 'x';
  if (write(stream, &byte, 1) != -1 || errno != EBADF) return kTakesAWrite;
  if (read(stream, &byte, 1) != -1 || errno != EBADF) return kGivesARead;
  if (!processstart::StandardStreamWasClosed(stream)) return kNotKnownAsClosed;
  for (int other = STDIN_FILENO; other <= STDERR_FILENO; ++other) {
    if (other != stream && processstart::StandardStreamWasClosed(other)) return kAnotherKnownAsClosed;
  }
  return kHeld;
}

class ClosedStandardStream : public testing::ScratchFolderTest {};

// Each stream closed in a child of its own, under the machine's root folder and under a
// root folder of mode 0711 that the child, an ordinary user, may pass through but not read.
TEST_F(ClosedStandardStream, IsHeldByAPlaceholderThatTakesNoWriteAndGivesNoRead) {
  const std::optional<testing::OrdinaryUser> user = testing::TakeOrdinaryUser();
  const std::string unreadableRoot = folder_ + "/root";
  ASSERT_EQ(mkdir(unreadableRoot.c_str(), 0711), 0) << std::strerror(errno);
  ASSERT_EQ(chmod(unreadableRoot.c_str(), 0711), 0) << std::strerror(errno);
  const auto intoTheUnreadableRoot = [&] {
    return chroot(unreadableRoot.c_str()) == 0 && chdir("/") == 0 && setgroups(0, nullptr) == 0 &&
           setgid(user->gid) == 0 && setuid(user->uid) == 0;
  };
  for (const bool rootReadable : {true, false}) {
    for (int stream = STDIN_FILENO; stream <= STDERR_FILENO; ++stream) {
      const std::string what = std::string(kStreamNames[stream]) + (rootReadable ? "" : ", the root folder unreadable");
      SCOPED_TRACE(what);
      if (!rootReadable && (geteuid() != 0 || !user)) {
        testing::SkipCase(what, "only root may give a child a root folder of its own and an ordinary user to be");
        continue;
      }
      const std::optional<testing::ChildOutcome> child =
          rootReadable ? testing::RunInChild([] { return true; }, [stream] { return CloseAndHold(stream); })
                       : testing::RunInChild(intoTheUnreadableRoot, [stream] { return CloseAndHold(stream); });
      ASSERT_TRUE(child.has_value()) << "no child, or it could not take its root folder and user";
      EXPECT_EQ(child->exitCode, kHeld) << "10: still closed, 11: takes a write, 12: gives a read, "
                                           "13: not known as closed, 14: another stream known as closed";
    }
  }
}

// core-scenario run as a user's shell runs it, with the root folder's open failing as the
// preloaded library says: where it may not be read, the closed output is held all the same,
// so the results are refused there instead of landing in the runner's own temporary file,
// and a closed input still reads as closed; where nothing can be opened, the runner ends
// before doing anything, in one line.
TEST(ClosedStandardStreamOfAProgram, IsHeldOrEndsTheProgramInOneLine) {
  const struct {
    const char* rootOpenFails;
    const char* scene;
    const char* redirection;
    int exitCode;
    std::string error;
  } cases[] = {
      {"unreadable", CORE_SCENARIO_SCENE, "1>&-", 1,
       "core-scenario: cannot write the results to standard output: it is closed\n"},
      {"unreadable", "-", "<&-", 2, "core-scenario: cannot read standard input: it is closed\n"},
      {"always", CORE_SCENARIO_SCENE, "1>&-", 1,
       "core-scenario: standard output is closed, and nothing can be opened in its place (" +
           std::string(std::strerror(EMFILE)) + ")\n"},
      {"always", "-", "<&-", 1,
       "core-scenario: standard input is closed, and nothing can be opened in its place (" +
           std::string(std::strerror(EMFILE)) + ")\n"},
  };
  const std::string preload = testing::PreloadWith(FAILING_ROOT_OPEN_PRELOAD_PATH);
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.rootOpenFails) + " " + c.redirection);
    const testing::ProgramOutcome run = testing::RunCommandInChild(
        [] { return true; }, "LD_PRELOAD=" + testing::ShellWord(preload) + " UMBRANE_ROOT_OPEN_FAILS=" +
                                 c.rootOpenFails + " " + testing::ShellWord(CORE_SCENARIO_PROGRAM) + " " +
                                 testing::ShellWord(c.scene) + " " + c.redirection);
    EXPECT_EQ(run.exitCode, c.exitCode) << "0: the results went into the runner's own temporary file\n" << run.err;
    EXPECT_EQ(run.err, c.error);
  }
}

}  // namespace
