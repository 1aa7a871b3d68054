#pragma once
// The one rule for every symbolic link on a save's way, the folders' as the file's: only a
// link of the saver's own or of root's is followed. Inside the save and the folder walk only.

#include <QByteArray>

#include <optional>
#include <sys/stat.h>

#include "safefile/save_failure.h"

namespace safefile {

// As many links as the system itself follows on one path before it gives up (ELOOP).
inline constexpr int kMostLinksOnAWay = 40;

// A link of the saver's own (the effective user, who the save's rights are) or of root's:
// the file it leads to was chosen by the saver, or by someone who may write any file anyway.
// Anyone else's link lets its maker choose which file the save writes with the saver's
// rights (one of root's, for a save by root in a shared folder or in a user's own). The
// system's own guard against such links never applies here, since the walk reads links
// itself.
bool MayFollow(const struct stat& link);

// What the symbolic link open as `link` (O_PATH | O_NOFOLLOW) holds; nothing, with errno
// set, when it cannot be read.
std::optional<QByteArray> LinkContent(int link, off_t sizeSeen);

// The refusals of a link not followed, and of a way with a loop or too many links; `path`
// names the link, or the path that has them.
SaveFailure AnotherUsersLinkRefusal(const QByteArray& path);
SaveFailure LinkLoopRefusal(const QByteArray& path);

}  // namespace safefile
