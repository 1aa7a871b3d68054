#include "platform/control_hosting/private_group.h"

#include <grp.h>
#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace umbrane {

namespace {

// Calls a reentrant lookup `lookup(entry, buffer, size, &result)` with a buffer grown while
// it is too small; the entry found, or nothing.
template <typename Entry, typename Lookup>
Entry* LookUp(Entry* entry, std::vector<char>* buffer, Lookup lookup) {
  buffer->resize(1024);
  for (;;) {
    Entry* result = nullptr;
    const int error = lookup(entry, buffer->data(), buffer->size(), &result);
    if (error != ERANGE) return error == 0 ? result : nullptr;
    buffer->resize(buffer->size() * 2);
  }
}

const group* GroupEntry(gid_t gid, group* entry, std::vector<char>* buffer) {
  return LookUp(entry, buffer, [gid](group* record, char* bytes, size_t size, group** result) {
    return getgrgid_r(gid, record, bytes, size, result);
  });
}

// Whether a user other than `self` has `gid` as their primary group. The whole user database
// is read in turn, which no other thread of this program does.
bool AnotherUsersPrimaryGroup(gid_t gid, uid_t self) {
  bool found = false;
  std::vector<char> buffer(1024);
  setpwent();
  for (;;) {
    passwd entry{};
    passwd* result = nullptr;
    const int error = getpwent_r(&entry, buffer.data(), buffer.size(), &result);
    if (error == ERANGE) {
      buffer.resize(buffer.size() * 2);
      continue;
    }
    if (error != 0 || result == nullptr) break;
    if (result->pw_gid == gid && result->pw_uid != self) {
      found = true;
      break;
    }
  }
  endpwent();
  return found;
}

}  // namespace

bool IsPrivateGroupOfEffectiveUser(gid_t gid) {
  const uid_t self = geteuid();
  passwd user{};
  std::vector<char> userBuffer;
  const passwd* found = LookUp(&user, &userBuffer, [self](passwd* record, char* bytes, size_t size, passwd** result) {
    return getpwuid_r(self, record, bytes, size, result);
  });
  if (found == nullptr || found->pw_gid != gid) return false;
  group entry{};
  std::vector<char> groupBuffer;
  const group* named = GroupEntry(gid, &entry, &groupBuffer);
  if (named == nullptr || std::strcmp(named->gr_name, found->pw_name) != 0) return false;
  if (named->gr_mem != nullptr && named->gr_mem[0] != nullptr) return false;
  return !AnotherUsersPrimaryGroup(gid, self);
}

std::optional<std::string> GroupName(gid_t gid) {
  group entry{};
  std::vector<char> buffer;
  const group* named = GroupEntry(gid, &entry, &buffer);
  if (named == nullptr) return std::nullopt;
  return std::string(named->gr_name);
}

}  // namespace umbrane
