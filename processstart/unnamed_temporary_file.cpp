#include "processstart/unnamed_temporary_file.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "descriptors/owned_descriptor.h"

namespace processstart {

std::string TemporaryFolder() {
  const char* chosen = getenv("TMPDIR");
  return chosen != nullptr && chosen[0] == '/' ? chosen : "/tmp";
}

int OpenUnnamedTemporaryFile(const std::string& folder, const std::string& stem) {
  const int unnamed = open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, S_IRUSR | S_IWUSR);
  // EISDIR: a kernel without unnamed files; EOPNOTSUPP: a file system without them. Any other
  // failure (a missing folder, one the user may not write) a named file would meet too.
  if (unnamed >= 0 || (errno != EISDIR && errno != EOPNOTSUPP)) return unnamed;
  std::string name = folder + "/" + stem + "-XXXXXX";
  const int named = mkostemp(name.data(), O_CLOEXEC);
  if (named < 0) return -1;
  if (unlink(name.c_str()) != 0) {
    descriptors::CloseKeepingErrno(named);
    return -1;
  }
  return named;
}

}  // namespace processstart
