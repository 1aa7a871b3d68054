#pragma once
// Whose a file is that a save or the date picker's registry makes in another's place: the
// old file's owner and group, or those of the folder it is made in.

#include <sys/stat.h>
#include <sys/types.h>

namespace safefile {

// Gives the open file `file` the owner and group of `model` (an old file's status), so that
// what root saves for a user (an administrator's repair, a program run with sudo) stays the
// user's. Only what differs is changed, so a file system that keeps no owners is never
// asked. Root may give both, and false, with errno, when that fails. Anyone else may give
// only a group they belong to; for any other group the file keeps the maker's, as a copy by
// that user would, and that is no failure.
bool TakeOwnerOf(int file, const struct stat& model);

// The one rule for a file made in another's place with NewFileOwner::FolderOwner: gives
// `made`, a file this process has just created and opened for reading or writing (not
// O_PATH), the owner and group of `folder`, the folder it was made in (any descriptor
// of it, O_PATH too). Only root does: anyone else makes what is theirs, and nothing is
// done. False, with errno, when root's giving fails.
bool TakeFolderOwner(int made, int folder);

// For as long as it lives, the calling thread (no other) makes files and folders as the
// owner and group of `folder` (any descriptor of it, O_PATH too), through its file system
// user and group, with their rights to the folder: what it makes there is theirs from its
// first moment, and nothing need be given away. Only root does: for anyone else, who makes
// what is theirs, nothing changes. Acting() is false, with errno EPERM, when the system
// would not let root act as them (no right to change its identities, as in a container
// without it), or the folder cannot be looked at (errno from that).
class AsFolderOwner {
 public:
  explicit AsFolderOwner(int folder);
  ~AsFolderOwner();
  AsFolderOwner(const AsFolderOwner&) = delete;
  AsFolderOwner& operator=(const AsFolderOwner&) = delete;

  bool Acting() const { return acting_; }

 private:
  bool changed_ = false;
  bool acting_ = false;
  uid_t userBefore_ = 0;
  gid_t groupBefore_ = 0;
};

}  // namespace safefile
