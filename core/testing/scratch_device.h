#pragma once
// A device node made in a test's scratch folder, standing in for the machine's own null or
// zero device: a test may read it, and a test of a save may aim at it, without touching
// what every process on the machine uses. Making one needs root; Made() is false elsewhere
// and the test leaves that case out. Header-only.

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <string>

namespace umbrane::testing {

class ScratchDevice {
 public:
  // The memory devices' minor numbers (their major number is 1).
  enum Kind { kNull = 3, kZero = 5 };

  ScratchDevice(std::string path, Kind kind) : path_(std::move(path)) {
    made_ = mknod(path_.c_str(), S_IFCHR | 0666, makedev(1, kind)) == 0;
  }
  ~ScratchDevice() { unlink(path_.c_str()); }
  ScratchDevice(const ScratchDevice&) = delete;
  ScratchDevice& operator=(const ScratchDevice&) = delete;

  bool Made() const { return made_; }
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
  bool made_ = false;
};

}  // namespace umbrane::testing
