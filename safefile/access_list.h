#pragma once
// A file's access control list, carried from an old file to the new one that replaces it, as
// copying tools and editors keep it. Inside the save only.

#include <QByteArray>

namespace safefile {

// Gives the open file `file` exactly the access control list of the old file `old`, a
// descriptor of it opened O_PATH | O_NOFOLLOW, named `name` in the folder `folder`: the same
// list, or none where the old file has none (a file made in a folder with a default list
// starts with one of its own, which is then removed). Where the file system keeps no lists
// ("not supported") there is nothing to copy. False, with errno set, when the list cannot be
// read or given.
//
// With `groupNoMoreThanOthers` (the new file's group is not the old one's), the list's
// entry of the file's own group and its mask get no more than its entry of others: the new
// group must not gain what another group had. Every other byte of the list stays.
//
// The group bits of a file with a list are the list's mask: the list and the old file's
// permission bits must both be given, and either order ends the same, since each one sets
// the other's share.
bool KeepAccessList(int old, int folder, const QByteArray& name, int file, bool groupNoMoreThanOthers);

}  // namespace safefile
