#pragma once
// Which file a save writes for the path it was given, and whether it may put its own file in
// that one's place. Inside the save only.

#include <QByteArray>

#include <optional>
#include <sys/stat.h>
#include <sys/types.h>

#include "safefile/folder_walk.h"
#include "safefile/save_failure.h"

namespace safefile {

// The file a save writes: the folder it is in, reached by the walk, and its name there.
struct Target {
  ReachedFolder folder;
  QByteArray name;  // one entry of the folder; "." when the path names a folder itself
  QByteArray path;  // the file as the save's messages name it
};

// The target of a save of `name` in `folder`, reached as `path`: a symbolic link is followed,
// so the link stays a link, also when what it points to is not there yet, and also when it
// leads into another folder, which is then reached by the same walk. Only a link of the
// saver's own or of root's is followed (link_rule.h). Nothing, with why, for another user's
// link, a loop of links or a link that cannot be read.
std::optional<Target> ResolveTarget(ReachedFolder folder, const QByteArray& name, const QByteArray& path,
                                    SaveFailure* failure);

// What the check of a target saw: nothing there, or the regular file with this identity,
// owner, group and permissions.
struct OldFile {
  bool there = false;
  dev_t device = 0;
  ino_t inode = 0;
  uid_t owner = 0;
  gid_t group = 0;
  mode_t permissions = 0;  // the mode's bits below the file type's
};

// True when the save may put its file in the target's place: nothing is there yet, or a
// regular file the user may write, checked as the effective user (whose rights the save
// has, and whose links and leftovers the save takes), so root may write any. What cannot
// even be looked at is left for the temporary file's creation to report. `seen` gets what
// was there.
bool MayReplace(const Target& target, SaveFailure* failure, OldFile* seen);

// True when `now` is the very file the check saw.
bool IsTheFileSeen(const OldFile& seen, const struct stat& now);

// True when `now` is a regular file with the owner, group and permissions the check saw, as
// another save of the same file leaves in its place: it lends the new file nothing the
// checked one did not have.
bool IsLikeTheFileSeen(const OldFile& seen, const struct stat& now);

// The refusal of what a look at the target's name after its check found there instead of
// what the check saw: `now`, or nothing (nullptr).
SaveFailure ChangedWhileSaved(const Target& target, const struct stat* now);

}  // namespace safefile
