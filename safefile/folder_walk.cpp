#include "safefile/folder_walk.h"

#include <QList>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <utility>
#include <vector>

#include "descriptors/owned_descriptor.h"
#include "safefile/file_owner.h"
#include "safefile/link_rule.h"

namespace safefile {

ReachedFolder::ReachedFolder(descriptors::OwnedDescriptor descriptor, QByteArray path)
    : descriptor_(std::move(descriptor)), path_(std::move(path)) {}

namespace {

// Opens an entry itself, never what it leads to: a link is met as a link, under the rule,
// and the descriptor reads its status and content.
constexpr int kOpenTheEntryItself = O_PATH | O_NOFOLLOW | O_CLOEXEC;

// The parts still to walk, the next one last; "" and "." name the folder already reached.
using Parts = std::vector<QByteArray>;

void PushParts(const QByteArray& path, Parts* parts) {
  const QList<QByteArray> split = path.split('/');
  for (auto part = split.crbegin(); part != split.crend(); ++part) {
    if (!part->isEmpty() && *part != ".") parts->push_back(*part);
  }
}

// `where` and `name` as one path, for naming the link the walk met.
QByteArray Joined(const QByteArray& where, const QByteArray& name) {
  if (where.isEmpty()) return name;
  return where.endsWith('/') ? where + name : where + '/' + name;
}

SaveFailure Unreachable(const QByteArray& path) {
  return WithSystemReason(QStringLiteral("no file can be made in %1"), path.isEmpty() ? QByteArray(".") : path);
}

// Makes the missing folder `name` in `parent`, then opens what the name holds, the entry
// itself. For root making a user's folder (NewFileOwner::FolderOwner) both are done as the
// parent's owner and group (AsFolderOwner), so the folder is theirs from its first moment
// and is never given away. Giving it away afterwards would give whatever the name holds by
// then: the user who owns the parent can exchange the new folder for a folder of root's of
// hers in one call between the two steps, and no O_NOFOLLOW sees a folder. Whatever the
// name holds is walked into as found, as a folder someone else made meanwhile (EEXIST) is:
// a link under the rule, a folder as it is, nothing given away. (Giving away only a folder
// that proves, through the descriptor opened, root's and empty would do too; made as its
// owner, though, nothing of root's stands in the user's folder at any moment, nothing need
// be removed again when a giving fails, and a network file system that takes root for
// nobody accepts the user's own mkdir.) Closed, with errno, when the folder can be neither
// made nor opened, or root cannot act as its owner.
descriptors::OwnedDescriptor MakeFolder(int parent, const QByteArray& name, NewFileOwner owner) {
  std::optional<AsFolderOwner> asOwner;
  if (owner == NewFileOwner::FolderOwner) {
    asOwner.emplace(parent);
    if (!asOwner->Acting()) return {};
  }
  if (mkdirat(parent, name.constData(), 0777) != 0 && errno != EEXIST) return {};
  return descriptors::OwnedDescriptor(openat(parent, name.constData(), kOpenTheEntryItself));
}

// The walk itself: from the folder `start` (reached as the text `where`) through the parts of
// `path`; the folder reached is named `shown` in messages and as its Path().
std::optional<ReachedFolder> Walk(descriptors::OwnedDescriptor current, QByteArray where, const QByteArray& path,
                                  const QByteArray& shown, SaveFailure* failure, MissingFolders missing,
                                  NewFileOwner owner) {
  if (!current.IsOpen()) {
    *failure = Unreachable(shown);
    return std::nullopt;
  }
  Parts parts;
  PushParts(path, &parts);
  int linksLeft = kMostLinksOnAWay;
  while (!parts.empty()) {
    const QByteArray name = parts.back();
    parts.pop_back();
    descriptors::OwnedDescriptor next(openat(current.Get(), name.constData(), kOpenTheEntryItself));
    if (!next.IsOpen() && errno == ENOENT && missing == MissingFolders::Make) {
      next = MakeFolder(current.Get(), name, owner);
    }
    struct stat status {};
    if (!next.IsOpen() || fstat(next.Get(), &status) != 0) {
      *failure = Unreachable(shown);
      return std::nullopt;
    }
    const QByteArray reached = Joined(where, name);
    if (S_ISLNK(status.st_mode)) {
      if (!MayFollow(status)) {
        *failure = AnotherUsersLinkRefusal(reached);
        return std::nullopt;
      }
      if (--linksLeft < 0) {
        *failure = LinkLoopRefusal(shown);
        return std::nullopt;
      }
      const std::optional<QByteArray> content = LinkContent(next.Get(), status.st_size);
      if (!content) {
        *failure = WithSystemReason(QStringLiteral("the symbolic link %1 cannot be read"), reached);
        return std::nullopt;
      }
      PushParts(*content, &parts);
      // A relative link is read from the folder that holds it, an absolute one from the root.
      if (content->startsWith('/')) {
        current.Reset(open("/", O_PATH | O_DIRECTORY | O_CLOEXEC));
        where = "/";
        if (!current.IsOpen()) {
          *failure = Unreachable(shown);
          return std::nullopt;
        }
      }
      continue;
    }
    if (!S_ISDIR(status.st_mode)) {
      errno = ENOTDIR;
      *failure = Unreachable(shown);
      return std::nullopt;
    }
    where = reached;
    current = std::move(next);
  }
  return ReachedFolder(std::move(current), shown.isEmpty() ? QByteArray(".") : shown);
}

}  // namespace

std::optional<ReachedFolder> ReachFolder(const QByteArray& path, SaveFailure* failure, MissingFolders missing,
                                         NewFileOwner owner) {
  const bool fromRoot = path.startsWith('/');
  return Walk(descriptors::OwnedDescriptor(open(fromRoot ? "/" : ".", O_PATH | O_DIRECTORY | O_CLOEXEC)), fromRoot ? "/" : "", path, path, failure,
              missing, owner);
}

std::optional<ReachedFolder> ReachFolderFrom(const ReachedFolder& start, const QByteArray& path,
                                             SaveFailure* failure) {
  const QByteArray shown = path.startsWith('/')             ? path
                           : path.isEmpty() || path == "." ? start.Path()
                                                            : Joined(start.Path(), path);
  descriptors::OwnedDescriptor from(path.startsWith('/') ? open("/", O_PATH | O_DIRECTORY | O_CLOEXEC)
                                                         : openat(start.Descriptor(), ".", O_PATH | O_DIRECTORY | O_CLOEXEC));
  return Walk(std::move(from), path.startsWith('/') ? "/" : start.Path(), path, shown, failure, MissingFolders::Refuse,
              NewFileOwner::Saver);
}

int CreateFileIn(const ReachedFolder& folder, const QByteArray& name, int flags, mode_t mode, NewFileOwner owner) {
  descriptors::OwnedDescriptor file(
      openat(folder.Descriptor(), name.constData(), O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | flags, mode));
  if (!file.IsOpen() || owner == NewFileOwner::Saver || TakeFolderOwner(file.Get(), folder.Descriptor())) {
    return file.Release();
  }
  const int error = errno;
  unlinkat(folder.Descriptor(), name.constData(), 0);
  errno = error;
  return -1;  // the file closed as `file` goes, errno kept
}

}  // namespace safefile
