#pragma once
// A file's access control list, carried from an old file to the new one that replaces it, as
// copying tools and editors keep it. Inside the save only.

#include <QByteArray>

#include <optional>
#include <sys/types.h>

namespace safefile {

// Gives the open file `file` exactly the access control list of the old file `old`, a
// descriptor of it opened O_PATH | O_NOFOLLOW, named `name` in the folder `folder`: the same
// list, or none where the old file has none (a file made in a folder with a default list
// starts with one of its own, which is then removed). Where the file system keeps no lists
// ("not supported") there is nothing to copy. False, with errno set, when the list cannot be
// read or given.
//
// With `newGroup`, the new file's group where it could not keep the old one's (a saver not in
// it), the list's entry of the file's own group gives that group what its members had
// before: what the old list's entry naming that group gave them under its mask, where there
// is one, else what it gave others. Every other entry, the mask and those naming a user or a
// group, stays as the owner gave it: the new group gains nothing, and nobody the list names
// loses anything.
//
// The group bits of a file with a list are the list's mask: the list and the old file's
// permission bits must both be given, and the bits must not undo the list. `groupBits` gets
// what they are for the list given (its mask, or its own group's entry in a list without
// one), and nothing when the new file has no list.
bool KeepAccessList(int old, int folder, const QByteArray& name, int file, std::optional<gid_t> newGroup,
                    std::optional<mode_t>* groupBits);

}  // namespace safefile
