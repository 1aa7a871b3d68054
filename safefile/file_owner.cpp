#include "safefile/file_owner.h"

#include <sys/fsuid.h>
#include <unistd.h>

#include <cerrno>

namespace safefile {

bool TakeOwnerOf(int file, const struct stat& model) {
  struct stat made {};
  if (fstat(file, &made) != 0) return false;
  if (made.st_uid == model.st_uid && made.st_gid == model.st_gid) return true;
  if (geteuid() == 0) return fchown(file, model.st_uid, model.st_gid) == 0;
  if (made.st_gid != model.st_gid) fchown(file, static_cast<uid_t>(-1), model.st_gid);
  return true;
}

bool TakeFolderOwner(int made, int folder) {
  // Anyone but root makes what is theirs: a user who gave away what they made, or took a
  // group for it, could not undo it.
  if (geteuid() != 0) return true;
  struct stat status {};
  return fstat(folder, &status) == 0 && TakeOwnerOf(made, status);
}

namespace {

// The thread's file system user and group as they are, asked by setting an invalid one,
// which changes nothing.
uid_t FileSystemUser() { return static_cast<uid_t>(setfsuid(static_cast<uid_t>(-1))); }
gid_t FileSystemGroup() { return static_cast<gid_t>(setfsgid(static_cast<gid_t>(-1))); }

}  // namespace

AsFolderOwner::AsFolderOwner(int folder) {
  if (geteuid() != 0) {
    acting_ = true;
    return;
  }
  struct stat status {};
  if (fstat(folder, &status) != 0) return;
  // The group first: once the user is no longer root, the thread may lose the right to
  // choose it. Neither call says when it is refused, so what they left is asked afterwards.
  changed_ = true;
  groupBefore_ = static_cast<gid_t>(setfsgid(status.st_gid));
  userBefore_ = static_cast<uid_t>(setfsuid(status.st_uid));
  acting_ = FileSystemUser() == status.st_uid && FileSystemGroup() == status.st_gid;
  if (!acting_) errno = EPERM;
}

AsFolderOwner::~AsFolderOwner() {
  if (!changed_) return;
  const int error = errno;
  setfsuid(userBefore_);
  setfsgid(groupBefore_);
  errno = error;
}

}  // namespace safefile
