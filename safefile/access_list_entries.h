#pragma once
// The form in which the system keeps a file's access control list (the extended attribute
// "system.posix_acl_access"): a 4-byte version, then 8 bytes an entry, a 2-byte tag, 2 bytes of
// permissions and the 4-byte user or group it names, little-endian. Read by the save, which
// carries a list to the new file, and by the check of what another user may change.

#include <QByteArray>

#include <optional>
#include <vector>

namespace safefile {

inline constexpr char kAccessListAttribute[] = "system.posix_acl_access";
inline constexpr qsizetype kAccessListHeaderBytes = 4;
inline constexpr qsizetype kAccessListEntryBytes = 8;
inline constexpr qsizetype kAccessListPermissionsAt = 2;  // within an entry
inline constexpr qsizetype kAccessListIdAt = 4;           // within an entry

enum AccessListTag : unsigned {
  kOwnerEntry = 0x01,
  kNamedUserEntry = 0x02,
  kOwningGroupEntry = 0x04,
  kNamedGroupEntry = 0x08,
  kMaskEntry = 0x10,
  kOthersEntry = 0x20,
};

struct AccessListEntry {
  unsigned tag = 0;
  unsigned permissions = 0;  // read 4, write 2, execute 1
  unsigned id = 0;           // the user or group a named entry names
};

// The entries of `list` in their order; nothing when it is not a list of that form.
std::optional<std::vector<AccessListEntry>> AccessListEntries(const QByteArray& list);

// The permissions of the first entry with `tag` (and, for a named one, `id`); nothing when
// there is none.
std::optional<unsigned> AccessListPermissions(const std::vector<AccessListEntry>& entries, unsigned tag,
                                              std::optional<unsigned> id = {});

}  // namespace safefile
