#pragma once
// Special files made under a name in a test's scratch folder, standing in for what a user's
// machine may hold in a file's place: a named pipe, or a device node in place of the
// machine's own null or zero device. A test may read one, and a test of a save may aim at
// it, without touching what every process on the machine uses. Header-only.

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <utility>

namespace umbrane::testing {

// One special file, removed with the object. Made() is false when it could not be made, and
// MakeError() says why (an errno value); nothing is removed then, not even what already
// stood under the name.
class ScratchNode {
 public:
  ~ScratchNode() {
    if (made_) unlink(path_.c_str());
  }
  ScratchNode(const ScratchNode&) = delete;
  ScratchNode& operator=(const ScratchNode&) = delete;

  bool Made() const { return made_; }
  int MakeError() const { return makeError_; }
  const std::string& Path() const { return path_; }

 protected:
  ScratchNode(std::string path, mode_t mode, dev_t device) : path_(std::move(path)) {
    made_ = mknod(path_.c_str(), mode, device) == 0;
    if (!made_) makeError_ = errno;
  }

 private:
  std::string path_;
  bool made_ = false;
  int makeError_ = 0;
};

// A device node with the numbers of the machine's null or zero device. Making one needs
// root; elsewhere Made() is false with MakeError() EPERM, and the test leaves that case out
// and says so (core/testing/skipped_case.h).
class ScratchDevice : public ScratchNode {
 public:
  // The memory devices' minor numbers (their major number is 1).
  enum Kind { kNull = 3, kZero = 5 };

  ScratchDevice(std::string path, Kind kind) : ScratchNode(std::move(path), S_IFCHR | 0666, makedev(1, kind)) {}
};

// Why a case that needs a ScratchDevice is left out where none may be made.
inline constexpr char kDeviceNodeNeedsRoot[] = "a device node can only be made by root";

}  // namespace umbrane::testing
