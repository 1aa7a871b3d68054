#pragma once
// What a name in a test's scratch folder is, a link not followed, for tests that a save
// leaves a pipe, a device node or a link as it found it. Header-only.

#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <string>

namespace umbrane::testing {

// The kind, in words a failed check shows.
inline std::string KindOf(const std::string& path) {
  struct stat status {};
  if (lstat(path.c_str(), &status) != 0) return "nothing";
  if (S_ISREG(status.st_mode)) return "regular file";
  if (S_ISLNK(status.st_mode)) return "symbolic link";
  if (S_ISFIFO(status.st_mode)) return "named pipe";
  if (S_ISCHR(status.st_mode)) return "character device";
  if (S_ISDIR(status.st_mode)) return "folder";
  return "other";
}

// Where a symbolic link points, as written in it; empty for anything else.
inline std::string LinkTarget(const std::string& path) {
  std::string target(4096, '\0');
  const ssize_t length = readlink(path.c_str(), target.data(), target.size());
  if (length < 0) return {};
  target.resize(static_cast<std::size_t>(length));
  return target;
}

}  // namespace umbrane::testing
