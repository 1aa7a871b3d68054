#pragma once
// Whose a file is that a save or the date picker's registry makes in another's place: the
// old file's owner and group, or those of the folder it is made in.

#include <QByteArray>

#include <sys/stat.h>

namespace safefile {

// Gives the open file `file` the owner and group of `model` (an old file's or a folder's
// status), so that what root makes for a user (an administrator's repair, a program run
// with sudo) stays the user's. Only what differs is changed, so a file system that keeps no
// owners is never asked. Root may give both, and false, with errno, when that fails. Anyone
// else may give only a group they belong to; for any other group the file keeps the
// maker's, as a copy by that user would, and that is no failure.
bool TakeOwnerOf(int file, const struct stat& model);

// The same with the owner and group of the folder `path` is in; false, with errno, also
// when that folder cannot be looked at.
bool TakeFolderOwnerOf(int file, const QByteArray& path);

}  // namespace safefile
