#include "safefile/file_owner.h"

#include <unistd.h>

#include "safefile/path_parts.h"

namespace safefile {

bool TakeOwnerOf(int file, const struct stat& model) {
  struct stat made {};
  if (fstat(file, &made) != 0) return false;
  if (made.st_uid == model.st_uid && made.st_gid == model.st_gid) return true;
  if (geteuid() == 0) return fchown(file, model.st_uid, model.st_gid) == 0;
  if (made.st_gid != model.st_gid) fchown(file, static_cast<uid_t>(-1), model.st_gid);
  return true;
}

bool TakeFolderOwnerOf(int file, const QByteArray& path) {
  struct stat folder {};
  return stat(FolderOf(path).constData(), &folder) == 0 && TakeOwnerOf(file, folder);
}

}  // namespace safefile
