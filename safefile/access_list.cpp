#include "safefile/access_list.h"

#include <cerrno>
#include <sys/xattr.h>

namespace safefile {

namespace {

// Where the system keeps a file's access control list, in its binary form.
constexpr char kAccessListAttribute[] = "system.posix_acl_access";

// The file system keeps no lists, or keeps none for this file.
bool NoListKept(int error) { return error == ENOTSUP || error == EOPNOTSUPP; }

// The old file's list. False, with errno set, when there is none to read: ENODATA when the
// old file has none.
bool ReadList(const QByteArray& old, QByteArray* list) {
  for (;;) {
    const ssize_t size = lgetxattr(old.constData(), kAccessListAttribute, nullptr, 0);
    if (size < 0) return false;
    list->resize(static_cast<qsizetype>(size));
    const ssize_t read = lgetxattr(old.constData(), kAccessListAttribute, list->data(), static_cast<size_t>(size));
    if (read >= 0) {
      list->truncate(read);
      return true;
    }
    // The list grew between the two looks: ask its size again.
    if (errno != ERANGE) return false;
  }
}

}  // namespace

bool KeepAccessList(const QByteArray& old, int file) {
  QByteArray list;
  if (ReadList(old, &list)) {
    return fsetxattr(file, kAccessListAttribute, list.constData(), static_cast<size_t>(list.size()), 0) == 0;
  }
  if (NoListKept(errno)) return true;
  if (errno != ENODATA) return false;
  return fremovexattr(file, kAccessListAttribute) == 0 || errno == ENODATA || NoListKept(errno);
}

}  // namespace safefile
