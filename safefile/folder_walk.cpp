#include "safefile/folder_walk.h"

#include <QList>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

#include "safefile/file_owner.h"
#include "safefile/link_rule.h"

namespace safefile {

ReachedFolder::ReachedFolder(int descriptor, QByteArray path) : descriptor_(descriptor), path_(std::move(path)) {}

ReachedFolder::ReachedFolder(ReachedFolder&& other) noexcept
    : descriptor_(std::exchange(other.descriptor_, -1)), path_(std::move(other.path_)) {}

ReachedFolder& ReachedFolder::operator=(ReachedFolder&& other) noexcept {
  if (this != &other) {
    if (descriptor_ >= 0) close(descriptor_);
    descriptor_ = std::exchange(other.descriptor_, -1);
    path_ = std::move(other.path_);
  }
  return *this;
}

ReachedFolder::~ReachedFolder() {
  if (descriptor_ >= 0) {
    const int error = errno;
    close(descriptor_);
    errno = error;
  }
}

namespace {

constexpr int kPlace = O_PATH | O_NOFOLLOW | O_CLOEXEC;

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

// Gives the folder this walk has just made, open as `made` (O_PATH), the owner and group of
// `parent`, where the rule has it so. Reopened through the descriptor itself, never by its
// name, so it is the very folder the walk went into.
bool GiveMadeFolder(int made, int parent) {
  if (geteuid() != 0) return true;
  const int opened = openat(made, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (opened < 0) return false;
  const bool given = TakeFolderOwner(opened, parent);
  const int error = errno;
  close(opened);
  errno = error;
  return given;
}

// One descriptor the walk holds, closed when let go of.
class Held {
 public:
  explicit Held(int descriptor) : descriptor_(descriptor) {}
  Held(const Held&) = delete;
  Held& operator=(const Held&) = delete;
  ~Held() { Reset(-1); }
  int Get() const { return descriptor_; }
  int Release() { return std::exchange(descriptor_, -1); }
  void Reset(int descriptor) {
    if (descriptor_ >= 0) {
      const int error = errno;
      close(descriptor_);
      errno = error;
    }
    descriptor_ = descriptor;
  }

 private:
  int descriptor_;
};

// The walk itself: from the folder `start` (reached as the text `where`) through the parts of
// `path`; the folder reached is named `shown` in messages and as its Path().
std::optional<ReachedFolder> Walk(int start, QByteArray where, const QByteArray& path, const QByteArray& shown,
                                  SaveFailure* failure, MissingFolders missing, NewFileOwner owner) {
  Held current(start);
  if (current.Get() < 0) {
    *failure = Unreachable(shown);
    return std::nullopt;
  }
  Parts parts;
  PushParts(path, &parts);
  int linksLeft = kMostLinksOnAWay;
  while (!parts.empty()) {
    const QByteArray name = parts.back();
    parts.pop_back();
    Held next(openat(current.Get(), name.constData(), kPlace));
    bool made = false;
    if (next.Get() < 0 && errno == ENOENT && missing == MissingFolders::Make) {
      made = mkdirat(current.Get(), name.constData(), 0777) == 0;
      if (!made && errno != EEXIST) {
        *failure = Unreachable(shown);
        return std::nullopt;
      }
      // Opened at once, a link not followed: one put in the place of the folder just made
      // is met as a link, under the rule, and never given away.
      next.Reset(openat(current.Get(), name.constData(), kPlace));
    }
    struct stat status {};
    if (next.Get() < 0 || fstat(next.Get(), &status) != 0) {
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
        if (current.Get() < 0) {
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
    if (made && owner == NewFileOwner::FolderOwner && !GiveMadeFolder(next.Get(), current.Get())) {
      *failure = WithSystemReason(QStringLiteral("the folder %1 cannot be given its folder's owner"), reached);
      return std::nullopt;
    }
    where = reached;
    current.Reset(next.Release());
  }
  return ReachedFolder(current.Release(), shown.isEmpty() ? QByteArray(".") : shown);
}

}  // namespace

std::optional<ReachedFolder> ReachFolder(const QByteArray& path, SaveFailure* failure, MissingFolders missing,
                                         NewFileOwner owner) {
  const bool fromRoot = path.startsWith('/');
  return Walk(open(fromRoot ? "/" : ".", O_PATH | O_DIRECTORY | O_CLOEXEC), fromRoot ? "/" : "", path, path, failure,
              missing, owner);
}

std::optional<ReachedFolder> ReachFolderFrom(const ReachedFolder& start, const QByteArray& path,
                                             SaveFailure* failure) {
  const QByteArray shown = path.startsWith('/')             ? path
                           : path.isEmpty() || path == "." ? start.Path()
                                                            : Joined(start.Path(), path);
  const int from = path.startsWith('/') ? open("/", O_PATH | O_DIRECTORY | O_CLOEXEC)
                                        : openat(start.Descriptor(), ".", O_PATH | O_DIRECTORY | O_CLOEXEC);
  return Walk(from, path.startsWith('/') ? "/" : start.Path(), path, shown, failure, MissingFolders::Refuse,
              NewFileOwner::Saver);
}

int CreateFileIn(const ReachedFolder& folder, const QByteArray& name, int flags, mode_t mode, NewFileOwner owner) {
  const int file =
      openat(folder.Descriptor(), name.constData(), O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | flags, mode);
  if (file < 0 || owner == NewFileOwner::Saver || TakeFolderOwner(file, folder.Descriptor())) return file;
  const int error = errno;
  unlinkat(folder.Descriptor(), name.constData(), 0);
  close(file);
  errno = error;
  return -1;
}

}  // namespace safefile
