// The group database as the trust in what is loaded reads it (trusted_for_loading.h): whether
// a group holds the effective user alone, and a group's name for a message. Without Qt.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>

namespace umbrane {

// True when `gid` is the effective user's private group, as a system that gives each user
// a group of their own makes it (whose umask of 002 then makes the user's folders 0775): the
// user's primary group, named as the user, listing no member, and no other user's primary
// group. Read from the user and group databases as the system's lookups give them: a user
// or group they do not know has no private group, and a directory service that does not
// list its users is taken at its word.
bool IsPrivateGroupOfEffectiveUser(gid_t gid);

// The group's name; nothing when the database does not know it.
std::optional<std::string> GroupName(gid_t gid);

}  // namespace umbrane
