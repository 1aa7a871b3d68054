#include "safefile/file_owner.h"

#include <cerrno>
#include <unistd.h>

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

}  // namespace safefile
