#pragma once
// Whose a file or folder is that a save, or the date picker's registry, makes where none was.

namespace safefile {

// Saver: the saver's (the effective user's, in the group its creation gave it), as anything
// new is. FolderOwner: the owner and group of the folder it is made in, for what root makes
// in a user's folder on their behalf (their settings, a registration run with sudo), so that
// it stays theirs to change: a folder is made as them (folder_walk.h), a file is given to
// them once this call has created it (file_owner.h). Only root's making differs: anyone else
// makes what is theirs either way. Neither applies to a file already under the name: a save
// of one takes its owner and group where the saver may give them (save_file_atomically.h).
enum class NewFileOwner { Saver, FolderOwner };

}  // namespace safefile
