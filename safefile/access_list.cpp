#include "safefile/access_list.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <functional>

#include "descriptors/owned_descriptor.h"
#include "safefile/access_list_entries.h"

namespace safefile {

namespace {

// The file system keeps no lists, or keeps none for this file.
bool NoListKept(int error) { return error == ENOTSUP || error == EOPNOTSUPP; }

using SizeOrRead = std::function<ssize_t(void* value, size_t size)>;

// A list read by `get`: false, with errno set, when there is none to read (ENODATA when the
// file has none).
bool ReadList(const SizeOrRead& get, QByteArray* list) {
  for (;;) {
    const ssize_t size = get(nullptr, 0);
    if (size < 0) return false;
    list->resize(static_cast<qsizetype>(size));
    const ssize_t read = get(list->data(), static_cast<size_t>(size));
    if (read >= 0) {
      list->truncate(read);
      return true;
    }
    // The list grew between the two looks: ask its size again.
    if (errno != ERANGE) return false;
  }
}

// The old file's list, read from the very file the O_PATH descriptor holds. Such a
// descriptor takes no fgetxattr, so it is reached through /proc/self/fd/N, which leads to
// that file itself whatever its name holds now, and needs no right to read the file (a user
// may write a file they may not read). Where /proc is not there, the file is opened for
// reading by its name, without following a link, without waiting (a pipe put there meanwhile
// would hold the open), and taken only when it is the file the descriptor holds.
bool ReadOldList(int old, int folder, const QByteArray& name, QByteArray* list) {
  const QByteArray self = "/proc/self/fd/" + QByteArray::number(old);
  if (ReadList([&](void* value, size_t size) { return getxattr(self.constData(), kAccessListAttribute, value, size); },
               list)) {
    return true;
  }
  if (errno != ENOENT) return false;
  const descriptors::OwnedDescriptor readable(
      openat(folder, name.constData(), O_RDONLY | O_NOFOLLOW | O_NOCTTY | O_NONBLOCK | O_CLOEXEC));
  if (!readable.IsOpen()) return false;
  struct stat held {};
  struct stat opened {};
  if (fstat(old, &held) != 0 || fstat(readable.Get(), &opened) != 0) return false;
  if (held.st_dev != opened.st_dev || held.st_ino != opened.st_ino) {
    errno = ESTALE;  // another file under the name: its list is not the old file's
    return false;
  }
  return ReadList(
      [&](void* value, size_t size) { return fgetxattr(readable.Get(), kAccessListAttribute, value, size); }, list);
}

// The list with its own group's entry giving `newGroup` what its members had under it.
QByteArray WithNewOwningGroup(QByteArray list, gid_t newGroup) {
  const std::optional<std::vector<AccessListEntry>> entries = AccessListEntries(list);
  if (!entries) return list;
  const std::optional<unsigned> named =
      AccessListPermissions(*entries, kNamedGroupEntry, static_cast<unsigned>(newGroup));
  const unsigned had = named ? *named & AccessListPermissions(*entries, kMaskEntry).value_or(07)
                             : AccessListPermissions(*entries, kOthersEntry).value_or(0);
  for (std::size_t index = 0; index < entries->size(); ++index) {
    if ((*entries)[index].tag != kOwningGroupEntry) continue;
    const qsizetype at = kAccessListHeaderBytes + static_cast<qsizetype>(index) * kAccessListEntryBytes;
    list[at + kAccessListPermissionsAt] = static_cast<char>(had & 0xFF);
    list[at + kAccessListPermissionsAt + 1] = static_cast<char>(had >> 8);
  }
  return list;
}

// What the mode's group bits show for the list.
std::optional<mode_t> GroupBitsOf(const QByteArray& list) {
  const std::optional<std::vector<AccessListEntry>> entries = AccessListEntries(list);
  if (!entries) return std::nullopt;
  std::optional<unsigned> bits = AccessListPermissions(*entries, kMaskEntry);
  if (!bits) bits = AccessListPermissions(*entries, kOwningGroupEntry);
  if (!bits) return std::nullopt;
  return static_cast<mode_t>(*bits & 07);
}

}  // namespace

bool KeepAccessList(int old, int folder, const QByteArray& name, int file, std::optional<gid_t> newGroup,
                    std::optional<mode_t>* groupBits) {
  groupBits->reset();
  QByteArray list;
  if (ReadOldList(old, folder, name, &list)) {
    if (newGroup) list = WithNewOwningGroup(list, *newGroup);
    if (fsetxattr(file, kAccessListAttribute, list.constData(), static_cast<size_t>(list.size()), 0) != 0) {
      return false;
    }
    *groupBits = GroupBitsOf(list);
    return true;
  }
  if (NoListKept(errno)) return true;  // nothing to copy
  if (errno != ENODATA) return false;
  // The old file has none: the new one loses one only where it has one, inherited from the
  // folder's default list.
  if (fgetxattr(file, kAccessListAttribute, nullptr, 0) < 0) return errno == ENODATA || NoListKept(errno);
  return fremovexattr(file, kAccessListAttribute) == 0 || errno == ENODATA || NoListKept(errno);
}

}  // namespace safefile
