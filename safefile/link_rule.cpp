#include "safefile/link_rule.h"

#include <QString>

#include <algorithm>
#include <cerrno>
#include <unistd.h>

#include "messagetext/name_in_message.h"

namespace safefile {

bool MayFollow(const struct stat& link) { return link.st_uid == geteuid() || link.st_uid == 0; }

// The size its status gave is only where to start: some file systems give 0, so a buffer
// that came back full is taken as too small.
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

SaveFailure AnotherUsersLinkRefusal(const QByteArray& path) {
  return Refusal(kAnotherUsersLink, QStringLiteral("the symbolic link %1 is another user's and is not followed")
                                        .arg(messagetext::NameInMessage(path)));
}

SaveFailure LinkLoopRefusal(const QByteArray& path) {
  return Refusal(kLinkLoop, QStringLiteral("the symbolic links of %1 cannot be followed (a loop, or too many)")
                                .arg(messagetext::NameInMessage(path)));
}

}  // namespace safefile
