#include "core/scenario/results_spool.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>

#include "core/testing/runner_exit.h"
#include "core/testing/runner_file_line.h"

namespace umbrane::scenario {
namespace {

std::string TemporaryFolder() {
  const char* chosen = std::getenv("TMPDIR");
  return chosen != nullptr && chosen[0] == '/' ? chosen : "/tmp";
}

// An unnamed file in `folder`, readable and writable by its owner alone; -1 with errno set
// when none can be made.
int OpenUnnamedFile(const std::string& folder) {
  const int unnamed = open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, S_IRUSR | S_IWUSR);
  // EISDIR: a kernel without unnamed files; EOPNOTSUPP: a file system without them.
  if (unnamed >= 0 || (errno != EISDIR && errno != EOPNOTSUPP)) return unnamed;
  // There a named file stands in, its name removed at once.
  std::string name = folder + "/core-scenario-XXXXXX";
  const int named = mkostemp(name.data(), O_CLOEXEC);
  if (named < 0) return -1;
  if (unlink(name.c_str()) != 0) {
    const int error = errno;
    close(named);
    errno = error;
    return -1;
  }
  return named;
}

}  // namespace

SpoolFile OpenResultsSpool() {
  const std::string folder = TemporaryFolder();
  const int descriptor = OpenUnnamedFile(folder);
  SpoolFile spool(descriptor < 0 ? nullptr : fdopen(descriptor, "w+"));
  if (!spool) {
    const int error = errno;
    if (descriptor >= 0) close(descriptor);
    throw testing::ResultsNotWritten(
        testing::FileFailureLine("cannot create a temporary file for the results in", folder, error));
  }
  return spool;
}

}  // namespace umbrane::scenario
