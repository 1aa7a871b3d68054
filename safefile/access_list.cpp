#include "safefile/access_list.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <functional>

namespace safefile {

namespace {

// Where the system keeps a file's access control list, in its binary form: a 4-byte version,
// then 8 bytes an entry (tag, permissions, the user or group it names; little-endian).
constexpr char kAccessListAttribute[] = "system.posix_acl_access";
constexpr qsizetype kHeaderBytes = 4;
constexpr qsizetype kEntryBytes = 8;
constexpr unsigned kOwningGroupEntry = 0x04;
constexpr unsigned kMaskEntry = 0x10;
constexpr unsigned kOthersEntry = 0x20;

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
  const int readable = openat(folder, name.constData(), O_RDONLY | O_NOFOLLOW | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (readable < 0) return false;
  struct stat held {};
  struct stat opened {};
  bool read = false;
  if (fstat(old, &held) != 0 || fstat(readable, &opened) != 0) {
    read = false;
  } else if (held.st_dev != opened.st_dev || held.st_ino != opened.st_ino) {
    errno = ESTALE;  // another file under the name: its list is not the old file's
  } else {
    read = ReadList([&](void* value, size_t size) { return fgetxattr(readable, kAccessListAttribute, value, size); },
                    list);
  }
  const int error = errno;
  close(readable);
  errno = error;
  return read;
}

unsigned Field(const QByteArray& list, qsizetype at) {
  return static_cast<unsigned char>(list[at]) | (static_cast<unsigned>(static_cast<unsigned char>(list[at + 1])) << 8);
}

// The list with its owning group's entry and its mask bound by its entry of others.
QByteArray GroupNoMoreThanOthers(QByteArray list) {
  if (list.size() < kHeaderBytes || (list.size() - kHeaderBytes) % kEntryBytes != 0) return list;
  unsigned others = 07;
  for (qsizetype at = kHeaderBytes; at < list.size(); at += kEntryBytes) {
    if (Field(list, at) == kOthersEntry) others = Field(list, at + 2);
  }
  for (qsizetype at = kHeaderBytes; at < list.size(); at += kEntryBytes) {
    const unsigned tag = Field(list, at);
    if (tag != kOwningGroupEntry && tag != kMaskEntry) continue;
    const unsigned bound = Field(list, at + 2) & others;
    list[at + 2] = static_cast<char>(bound & 0xFF);
    list[at + 3] = static_cast<char>(bound >> 8);
  }
  return list;
}

}  // namespace

bool KeepAccessList(int old, int folder, const QByteArray& name, int file, bool groupNoMoreThanOthers) {
  QByteArray list;
  if (ReadOldList(old, folder, name, &list)) {
    if (groupNoMoreThanOthers) list = GroupNoMoreThanOthers(list);
    return fsetxattr(file, kAccessListAttribute, list.constData(), static_cast<size_t>(list.size()), 0) == 0;
  }
  if (NoListKept(errno)) return true;  // nothing to copy
  if (errno != ENODATA) return false;
  // The old file has none: the new one loses one only where it has one, inherited from the
  // folder's default list.
  if (fgetxattr(file, kAccessListAttribute, nullptr, 0) < 0) return errno == ENODATA || NoListKept(errno);
  return fremovexattr(file, kAccessListAttribute) == 0 || errno == ENODATA || NoListKept(errno);
}

}  // namespace safefile
