#include "datepicker/interface/folder_owner.h"

#include "safefile/file_owner.h"
#include "safefile/path_parts.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace dayplate {

namespace {

using safefile::FolderOf;

bool IsFolder(const QByteArray& path) {
  struct stat status {};
  return stat(path.constData(), &status) == 0 && S_ISDIR(status.st_mode);
}

}  // namespace

bool GiveItsFolderOwner(int descriptor, const QByteArray& path) {
  // Anyone else makes what is theirs, in the group its creation gave it.
  if (geteuid() != 0) return true;
  return safefile::TakeFolderOwnerOf(descriptor, path);
}

bool MakeFolderWithItsParentsOwner(const QByteArray& folder) {
  if (IsFolder(folder)) return true;
  const QByteArray parent = FolderOf(folder);
  if (parent == folder || !MakeFolderWithItsParentsOwner(parent)) return false;
  if (mkdir(folder.constData(), 0777) != 0) return errno == EEXIST && IsFolder(folder);
  // Opened without following a link, so that a link put in its place at once is not given
  // away in its stead.
  const int made = open(folder.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (made < 0) return false;
  const bool given = GiveItsFolderOwner(made, folder);
  close(made);
  return given;
}

}  // namespace dayplate
