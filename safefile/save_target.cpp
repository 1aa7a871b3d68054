#include "safefile/save_target.h"

#include <QString>

#include <algorithm>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

#include "safefile/path_parts.h"

namespace safefile {

namespace {

// As many links in a row as the system itself follows before it gives up (ELOOP).
constexpr int kMostLinksInARow = 40;

// What the symbolic link open as `link` holds; nothing, with errno set, when it cannot be
// read. The size its status gave is only where to start: some file systems give 0, so a
// buffer that came back full is taken as too small.
std::optional<QByteArray> LinkContent(int link, off_t sizeSeen) {
  QByteArray content(std::max<qsizetype>(static_cast<qsizetype>(sizeSeen) + 1, 256), '\0');
  for (;;) {
    const ssize_t length = readlinkat(link, "", content.data(), static_cast<size_t>(content.size()));
    if (length < 0) return std::nullopt;
    if (length == 0) {
      errno = ENOENT;  // an empty link names no file
      return std::nullopt;
    }
    if (length < content.size()) {
      content.truncate(length);
      return content;
    }
    content.resize(content.size() * 2);
  }
}

// A link of the saver's own or of root's: the file it leads to was chosen by the saver, or
// by someone who may write any file anyway.
bool MayFollow(const struct stat& link) { return link.st_uid == geteuid() || link.st_uid == 0; }

enum class Look { NotALink, Link, AnotherUsersLink, UnreadableLink };

// Looks at `path` once, a link not followed, and gives what a link the saver may follow
// holds. Whose a link is and what it holds are read through one descriptor of it, so both
// are of the same link, also when another is put under its name meanwhile. errno is set for
// a link that cannot be read.
Look LookAt(const QByteArray& path, QByteArray* pointed) {
  const int link = open(path.constData(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
  if (link < 0) return Look::NotALink;
  struct stat status {};
  Look look = Look::NotALink;
  if (fstat(link, &status) == 0 && S_ISLNK(status.st_mode)) {
    look = Look::AnotherUsersLink;
    if (MayFollow(status)) {
      const std::optional<QByteArray> content = LinkContent(link, status.st_size);
      look = content ? Look::Link : Look::UnreadableLink;
      if (content) *pointed = *content;
    }
  }
  const int error = errno;
  close(link);
  errno = error;
  return look;
}

}  // namespace

bool ResolveTarget(const QByteArray& given, QByteArray* target, SaveFailure* failure) {
  QByteArray path = given;
  for (int hop = 0; hop < kMostLinksInARow; ++hop) {
    QByteArray pointed;
    switch (LookAt(path, &pointed)) {
      case Look::NotALink:
        *target = path;
        return true;
      case Look::AnotherUsersLink: {
        const QString phrase = QStringLiteral("the symbolic link %1 is another user's and is not followed");
        *failure = Refusal(kAnotherUsersLink, phrase.arg(NameInMessage(path)));
        return false;
      }
      case Look::UnreadableLink:
        *failure = WithSystemReason(QStringLiteral("the symbolic link %1 cannot be read"), path);
        return false;
      case Look::Link:
        break;
    }
    // A relative link is read from its own folder (a bare name: from the working folder).
    path = pointed.startsWith('/') || !path.contains('/') ? pointed : FolderOf(path) + '/' + pointed;
  }
  *failure = Refusal(kLinkLoop, QStringLiteral("the symbolic links of %1 cannot be followed (a loop, or too many)")
                                    .arg(NameInMessage(given)));
  return false;
}

bool MayReplace(const QByteArray& target, SaveFailure* failure, bool* oldFileThere) {
  struct stat status {};
  const bool there = lstat(target.constData(), &status) == 0;
  if (oldFileThere != nullptr) *oldFileThere = there;
  if (!there) return true;
  if (!S_ISREG(status.st_mode)) {
    *failure = Refusal(kNotARegularFile, QStringLiteral("%1 is not a regular file").arg(NameInMessage(target)));
    return false;
  }
  if (access(target.constData(), W_OK) != 0) {
    *failure = WithSystemReason(QStringLiteral("%1 may not be written"), target);
    return false;
  }
  return true;
}

}  // namespace safefile
