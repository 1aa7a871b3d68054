#pragma once
// Special files under a file's name, made in a test's own scratch folder: a save must leave
// them as they are. A test never points at the machine's own nodes: a save that wrongly
// replaced one would replace it for every process. Header-only.

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <utility>

namespace umbrane::testing {

// A character device with the numbers of the system's null device. Making one needs root
// (or the right to make devices): Made() is false where it cannot be made, and Refused()
// tells when that is only for lack of the right, so the test may leave the node out.
class ScratchNullDevice {
 public:
  explicit ScratchNullDevice(std::string path) : path_(std::move(path)) {
    made_ = mknod(path_.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0;
    error_ = made_ ? 0 : errno;
  }
  ~ScratchNullDevice() {
    if (made_) unlink(path_.c_str());
  }
  ScratchNullDevice(const ScratchNullDevice&) = delete;
  ScratchNullDevice& operator=(const ScratchNullDevice&) = delete;

  bool Made() const { return made_; }
  bool Refused() const { return error_ == EPERM; }
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
  bool made_ = false;
  int error_ = 0;
};

// What the name itself is, a link not followed, in words a failed check shows.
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
