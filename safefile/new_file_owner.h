#pragma once
// Whose a file or folder is that a save, or the date picker's registry, makes where none was.

namespace safefile {

// The saver's, as anything new is; or, for what root makes in a user's own folder on their
// behalf (their settings, a registration run with sudo), the owner and group of the folder
// it is made in, so that it stays theirs to change. Only root gives anything away: anyone
// else makes what is theirs, in the group its creation gave it. An old file always keeps its
// own owner.
enum class NewFileOwner { Saver, FolderOwner };

}  // namespace safefile
