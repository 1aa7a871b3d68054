#include "safefile/save_target.h"

#include <QString>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "descriptors/owned_descriptor.h"
#include "safefile/link_rule.h"
#include "safefile/path_parts.h"

namespace safefile {

namespace {

enum class Look { NotALink, Link, AnotherUsersLink, UnreadableLink };

// Looks at `name` in `folder` once, a link not followed, and gives what a link the saver may
// follow holds. Whose a link is and what it holds are read through one descriptor of it, so
// both are of the same link, also when another is put under its name meanwhile. errno is
// set for a link that cannot be read.
Look LookAt(int folder, const QByteArray& name, QByteArray* pointed) {
  const descriptors::OwnedDescriptor link(openat(folder, name.constData(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
  if (!link.IsOpen()) return Look::NotALink;
  struct stat status {};
  if (fstat(link.Get(), &status) != 0 || !S_ISLNK(status.st_mode)) return Look::NotALink;
  if (!MayFollow(status)) return Look::AnotherUsersLink;
  const std::optional<QByteArray> content = LinkContent(link.Get(), status.st_size);
  if (!content) return Look::UnreadableLink;
  *pointed = *content;
  return Look::Link;
}

SaveFailure NotARegularFile(const Target& target) {
  return Refusal(kNotARegularFile,
                 QStringLiteral("%1 is not a regular file").arg(messagetext::NameInMessage(target.path)));
}

// An empty name (a path ending in "/") names the folder itself.
QByteArray EntryName(const QByteArray& name) { return name.isEmpty() ? QByteArrayLiteral(".") : name; }

}  // namespace

std::optional<Target> ResolveTarget(ReachedFolder folder, const QByteArray& name, const QByteArray& path,
                                    SaveFailure* failure) {
  Target target{std::move(folder), EntryName(name), path};
  for (int followed = 0;; ++followed) {
    QByteArray pointed;
    switch (LookAt(target.folder.Descriptor(), target.name, &pointed)) {
      case Look::NotALink:
        return target;
      case Look::AnotherUsersLink:
        *failure = AnotherUsersLinkRefusal(target.path);
        return std::nullopt;
      case Look::UnreadableLink:
        *failure = WithSystemReason(QStringLiteral("the symbolic link %1 cannot be read"), target.path);
        return std::nullopt;
      case Look::Link:
        break;
    }
    // The system follows this many links on one path and refuses the next as a loop (ELOOP).
    if (followed == kMostLinksOnAWay) {
      *failure = LinkLoopRefusal(path);
      return std::nullopt;
    }
    // A relative link is read from the folder that holds it; one that leads into another
    // folder reaches that folder by the same walk, every link on its way under the rule.
    target.path = pointed.startsWith('/') ? pointed : FolderPartOf(target.path) + pointed;
    if (pointed.contains('/')) {
      std::optional<ReachedFolder> next = ReachFolderFrom(target.folder, FolderOf(pointed), failure);
      if (!next) return std::nullopt;
      target.folder = std::move(*next);
    }
    target.name = EntryName(NameOf(pointed));
  }
}

bool MayReplace(const Target& target, SaveFailure* failure, OldFile* seen) {
  const int folder = target.folder.Descriptor();
  struct stat status {};
  *seen = {};
  if (fstatat(folder, target.name.constData(), &status, AT_SYMLINK_NOFOLLOW) != 0) return true;
  if (!S_ISREG(status.st_mode)) {
    *failure = NotARegularFile(target);
    return false;
  }
  *seen = {true, status.st_dev, status.st_ino, status.st_uid, status.st_gid, status.st_mode & 07777};
  // The effective user, as the link and leftover rules take it: a program whose real user
  // differs (set-user-ID, a helper started by one) saves with the effective one's rights.
  if (faccessat(folder, target.name.constData(), W_OK, AT_EACCESS | AT_SYMLINK_NOFOLLOW) != 0) {
    *failure = WithSystemReason(QStringLiteral("%1 may not be written"), target.path);
    return false;
  }
  return true;
}

bool IsTheFileSeen(const OldFile& seen, const struct stat& now) {
  return seen.there && now.st_dev == seen.device && now.st_ino == seen.inode;
}

bool IsLikeTheFileSeen(const OldFile& seen, const struct stat& now) {
  return seen.there && S_ISREG(now.st_mode) && now.st_uid == seen.owner && now.st_gid == seen.group &&
         (now.st_mode & 07777) == seen.permissions;
}

SaveFailure ChangedWhileSaved(const Target& target, const struct stat* now) {
  if (now != nullptr && !S_ISREG(now->st_mode)) return NotARegularFile(target);
  return Refusal(kReplacedWhileSaved,
                 QStringLiteral("%1 was replaced while it was saved").arg(messagetext::NameInMessage(target.path)));
}

}  // namespace safefile
