/*
 * Turns the raw attribute bytes into entries and looks up permissions among them; the size check
 * in AccessListEntries keeps Field's unchecked reads inside the list.
 */
#include "safefile/access_list_entries.h"

namespace safefile {

namespace {

// The little-endian number of `bytes` bytes at `at`.
unsigned Field(const QByteArray& list, qsizetype at, int bytes) {
  unsigned value = 0;
  // The cast keeps a byte of 0x80 or more from sign-extending over the higher bits.
  for (int i = bytes - 1; i >= 0; --i) value = (value << 8) | static_cast<unsigned char>(list[at + i]);
  return value;
}

}  // namespace

std::optional<std::vector<AccessListEntry>> AccessListEntries(const QByteArray& list) {
  // 28 bytes hold (28 - 4) / 8 = 3 entries, 30 are refused, and a bare header gives an empty
  // vector, not nullopt.
  if (list.size() < kAccessListHeaderBytes || (list.size() - kAccessListHeaderBytes) % kAccessListEntryBytes != 0) {
    return std::nullopt;
  }
  std::vector<AccessListEntry> entries;
  for (qsizetype at = kAccessListHeaderBytes; at < list.size(); at += kAccessListEntryBytes) {
    entries.push_back(
        {Field(list, at, 2), Field(list, at + kAccessListPermissionsAt, 2), Field(list, at + kAccessListIdAt, 4)});
  }
  return entries;
}

std::optional<unsigned> AccessListPermissions(const std::vector<AccessListEntry>& entries, unsigned tag,
                                              std::optional<unsigned> id) {
  for (const AccessListEntry& entry : entries) {
    if (entry.tag == tag && (!id || entry.id == *id)) return entry.permissions;
  }
  return std::nullopt;
}

}  // namespace safefile
