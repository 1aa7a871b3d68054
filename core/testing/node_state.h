#pragma once
// What a test needs to see that a name was left as it was: its kind and permissions, size,
// inode and modification time, a link not followed. A file rewritten, replaced by a rename,
// truncated or merely touched differs in one of them. Header-only.

#include <sys/stat.h>

#include <optional>
#include <ostream>
#include <string>

namespace umbrane::testing {

struct NodeState {
  mode_t mode = 0;
  off_t size = 0;
  ino_t inode = 0;
  timespec modified{};

  friend bool operator==(const NodeState& a, const NodeState& b) {
    return a.mode == b.mode && a.size == b.size && a.inode == b.inode && a.modified.tv_sec == b.modified.tv_sec &&
           a.modified.tv_nsec == b.modified.tv_nsec;
  }
  friend std::ostream& operator<<(std::ostream& out, const NodeState& state) {
    return out << "mode " << std::oct << state.mode << std::dec << ", " << state.size << " bytes, inode " << state.inode
               << ", modified " << state.modified.tv_sec << "." << state.modified.tv_nsec;
  }
};

// Nothing when there is nothing under the name.
inline std::optional<NodeState> StateOf(const std::string& path) {
  struct stat status {};
  if (lstat(path.c_str(), &status) != 0) return std::nullopt;
  return NodeState{status.st_mode, status.st_size, status.st_ino, status.st_mtim};
}

}  // namespace umbrane::testing
