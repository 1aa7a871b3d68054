#pragma once
// The one owner of a file descriptor in this project: it closes the descriptor exactly once,
// on every way out of the scope that holds it (a return, a failure, an exception), and leaves
// errno as the failure that led there set it, so a caller's reason is never the close's.
// Header-only, without Qt.

#include <unistd.h>

#include <cerrno>
#include <utility>

namespace descriptors {

// Closes `descriptor` (when it is one) and gives errno back its value from before.
inline void CloseKeepingErrno(int descriptor) noexcept {
  if (descriptor < 0) return;
  const int error = errno;
  close(descriptor);
  errno = error;
}

class OwnedDescriptor {
 public:
  OwnedDescriptor() noexcept = default;
  // Takes `descriptor`; -1 (a failed open) holds nothing.
  explicit OwnedDescriptor(int descriptor) noexcept : descriptor_(descriptor) {}
  OwnedDescriptor(OwnedDescriptor&& other) noexcept : descriptor_(std::exchange(other.descriptor_, -1)) {}
  OwnedDescriptor& operator=(OwnedDescriptor&& other) noexcept {
    if (this != &other) Reset(std::exchange(other.descriptor_, -1));
    return *this;
  }
  OwnedDescriptor(const OwnedDescriptor&) = delete;
  OwnedDescriptor& operator=(const OwnedDescriptor&) = delete;
  ~OwnedDescriptor() { CloseKeepingErrno(descriptor_); }

  int Get() const noexcept { return descriptor_; }
  bool IsOpen() const noexcept { return descriptor_ >= 0; }
  // Gives the descriptor up to the caller, who closes it.
  int Release() noexcept { return std::exchange(descriptor_, -1); }
  // Closes the one held (errno kept) and takes `descriptor` instead.
  void Reset(int descriptor = -1) noexcept { CloseKeepingErrno(std::exchange(descriptor_, descriptor)); }
  // Closes it now and says how that went: 0, or -1 with errno set. Some file systems report a
  // write's failure only at its close, so a file just written is closed this way.
  int Close() noexcept {
    const int descriptor = std::exchange(descriptor_, -1);
    return descriptor < 0 ? 0 : close(descriptor);
  }

 private:
  int descriptor_ = -1;
};

}  // namespace descriptors
