#pragma once
// The folder a save, or the date picker's registry, makes and replaces files in, reached by
// walking its path one part at a time: each part is opened with openat(..., O_PATH |
// O_NOFOLLOW) from the folder before it, and a symbolic link on the way is followed only
// when it is the saver's (the effective user's) or root's, the rule the last part of a
// save's path meets too (link_rule.h). The system would follow anyone's link among the
// folders: one that another user puts there chooses the folder root writes in. Once
// reached, every step is made relative to the folder's descriptor, so a link put in the
// place of one of its folders later changes nothing.
//
// For callers: a part that is not a folder fails with the system's ENOTDIR (not a refusal of
// the walk's own); Path() is "." for the working folder; ReachFolderFrom walks on from a
// folder already reached (a relative link's content is read that way).

#include <QByteArray>
#include <QString>

#include <optional>
#include <sys/types.h>

#include "descriptors/owned_descriptor.h"
#include "safefile/new_file_owner.h"
#include "safefile/save_failure.h"

namespace safefile {

// A folder reached by the walk. Move-only; owns an O_PATH | O_DIRECTORY descriptor.
class ReachedFolder {
 public:
  // Takes `descriptor`, a folder's, reached as `path`.
  ReachedFolder(descriptors::OwnedDescriptor descriptor, QByteArray path);

  int Descriptor() const { return descriptor_.Get(); }
  // The path as given, for messages.
  const QByteArray& Path() const { return path_; }

 private:
  descriptors::OwnedDescriptor descriptor_;
  QByteArray path_;
};

enum class MissingFolders { Refuse, Make };

// Reaches the folder `path` names ("." for "", a relative path from the working folder). With
// MissingFolders::Make each missing folder on the way is made (mkdirat, 0777 less the umask)
// and opened at once without following a link; with NewFileOwner::FolderOwner, root makes
// and opens it as the owner and group of the folder it is made in (file_owner.h), so it is
// theirs from its first moment and nothing is ever given away. Whatever the name holds when
// opened, one made meanwhile by someone else (EEXIST) included, is walked into as it is,
// under the link rule. Nothing otherwise, with why in `failure`: another
// user's link (kAnotherUsersLink, named as the walk reached it), a loop or more than 40
// links (kLinkLoop), or the system's errno ("no file can be made in PATH (reason)"; ENOTDIR
// for a part that is not a folder; EPERM when root cannot act as a folder's owner).
std::optional<ReachedFolder> ReachFolder(const QByteArray& path, SaveFailure* failure,
                                         MissingFolders missing = MissingFolders::Refuse,
                                         NewFileOwner owner = NewFileOwner::Saver);

// The same for `path` read from `start`, as a relative link in `start` is: an absolute path
// from the root folder, a relative one from `start` (never re-walked from its path).
std::optional<ReachedFolder> ReachFolderFrom(const ReachedFolder& start, const QByteArray& path,
                                             SaveFailure* failure);

// Creates the new file `name` in `folder`: openat(O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC |
// flags, mode), `flags` giving the access (O_WRONLY, O_RDWR); with NewFileOwner::FolderOwner
// it is given the folder's owner and group (root only), which is only ever done to a file
// this call created. -1 with errno otherwise: EEXIST when anything is there, which the
// caller opens on its own terms. When giving the owner fails, the new file is removed again.
int CreateFileIn(const ReachedFolder& folder, const QByteArray& name, int flags, mode_t mode, NewFileOwner owner);

}  // namespace safefile
