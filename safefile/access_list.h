#pragma once
// A file's access control list, carried from an old file to the new one that replaces it, as
// copying tools and editors keep it. Inside the save only.

#include <QByteArray>

namespace safefile {

// Gives the open file `file` exactly the access control list of the file at `old` (a link
// not followed): the same list, or none where the old file has none (a file made in a folder
// with a default list starts with one of its own). Where the file system keeps no lists
// there is nothing to do. False, with errno set, when the list cannot be read or given.
//
// The group bits of a file with a list are the list's mask: the list and the old file's
// permission bits must both be given, and either order ends the same, since each one sets
// the other's share.
bool KeepAccessList(const QByteArray& old, int file);

}  // namespace safefile
