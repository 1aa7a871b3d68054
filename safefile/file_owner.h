#pragma once
// Whose a file is that a save or the date picker's registry makes in another's place: the
// old file's owner and group, or those of the folder it is made in.

#include <sys/stat.h>

namespace safefile {

// Gives the open file `file` the owner and group of `model` (an old file's status), so that
// what root saves for a user (an administrator's repair, a program run with sudo) stays the
// user's. Only what differs is changed, so a file system that keeps no owners is never
// asked. Root may give both, and false, with errno, when that fails. Anyone else may give
// only a group they belong to; for any other group the file keeps the maker's, as a copy by
// that user would, and that is no failure.
bool TakeOwnerOf(int file, const struct stat& model);

// The one rule for what is made in another's place with NewFileOwner::FolderOwner: gives
// `made`, a file or folder this process has just made and opened for reading or writing
// (not O_PATH), the owner and group of `folder`, the folder it was made in (any descriptor
// of it, O_PATH too). Only root does: anyone else makes what is theirs, and nothing is
// done. False, with errno, when root's giving fails.
bool TakeFolderOwner(int made, int folder);

}  // namespace safefile
