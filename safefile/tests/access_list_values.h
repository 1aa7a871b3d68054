#pragma once
// Access control lists for the save's tests, in the system's binary form of the
// "system.posix_acl_access" and "system.posix_acl_default" attributes, made without any tool:
// a version, then one entry a line of the list (a tag, the permissions, the user or group
// it names), sorted as the system keeps them. Header-only.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <sys/types.h>
#include <sys/xattr.h>

#include <cerrno>
#include <cstdint>
#include <optional>
#include <vector>

namespace umbrane::testing {

inline constexpr char kAccessListAttribute[] = "system.posix_acl_access";
inline constexpr char kDefaultListAttribute[] = "system.posix_acl_default";

struct AccessListEntry {
  std::uint16_t tag;
  std::uint16_t permissions;  // 4 read, 2 write, 1 execute
  std::uint32_t id;           // the user or group named; kNoId for the other tags
};

inline constexpr std::uint16_t kOwnerEntry = 0x01;
inline constexpr std::uint16_t kNamedUserEntry = 0x02;
inline constexpr std::uint16_t kGroupEntry = 0x04;
inline constexpr std::uint16_t kNamedGroupEntry = 0x08;
inline constexpr std::uint16_t kMaskEntry = 0x10;
inline constexpr std::uint16_t kOthersEntry = 0x20;
inline constexpr std::uint32_t kNoId = 0xFFFFFFFF;

// The attribute's value: little-endian, as the system takes it on every machine.
inline QByteArray AccessListValue(const std::vector<AccessListEntry>& entries) {
  QByteArray value;
  const auto append = [&value](std::uint32_t number, int bytes) {
    for (int i = 0; i < bytes; ++i) value.append(static_cast<char>((number >> (8 * i)) & 0xFF));
  };
  append(2, 4);  // the format's version
  for (const AccessListEntry& entry : entries) {
    append(entry.tag, 2);
    append(entry.permissions, 2);
    append(entry.id, 4);
  }
  return value;
}

// A private file of its owner's that one other user may read: as `setfacl -m u:USER:r`
// makes of a 0600 file (its mode then shows the mask as the group's bits: 0640).
inline QByteArray OneUserMayRead(uid_t user) {
  return AccessListValue({{kOwnerEntry, 6, kNoId},
                          {kNamedUserEntry, 4, static_cast<std::uint32_t>(user)},
                          {kGroupEntry, 0, kNoId},
                          {kMaskEntry, 4, kNoId},
                          {kOthersEntry, 0, kNoId}});
}

// Gives the file or folder the attribute; the system's errno when it may not, 0 when it did.
inline int GiveList(const QString& path, const char* attribute, const QByteArray& value) {
  const QByteArray name = QFile::encodeName(path);
  return setxattr(name.constData(), attribute, value.constData(), static_cast<size_t>(value.size()), 0) == 0 ? 0
                                                                                                              : errno;
}

// The file's attribute as the system keeps it; nothing when it has none.
inline std::optional<QByteArray> ListOf(const QString& path, const char* attribute) {
  const QByteArray name = QFile::encodeName(path);
  QByteArray value(4096, '\0');
  const ssize_t size = lgetxattr(name.constData(), attribute, value.data(), static_cast<size_t>(value.size()));
  if (size < 0) return std::nullopt;
  value.truncate(size);
  return value;
}

// Whether the file system takes a list for this file at all: a scratch folder on one that
// keeps none (some network or memory file systems) is no place for the list's tests.
inline bool NoListsKept(int error) { return error == ENOTSUP || error == EOPNOTSUPP; }

}  // namespace umbrane::testing
