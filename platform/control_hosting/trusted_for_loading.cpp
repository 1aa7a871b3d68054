#include "platform/control_hosting/trusted_for_loading.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <deque>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <vector>

#include "descriptors/owned_descriptor.h"
#include "messagetext/name_in_message.h"
#include "platform/control_hosting/private_group.h"
#include "safefile/access_list_entries.h"
#include "safefile/link_rule.h"

namespace umbrane {

namespace {

using Verdict = TrustForLoading::Verdict;

TrustForLoading NotReached(int error) {
  return {Verdict::kNotReached, QString::fromLocal8Bit(std::strerror(error))};
}

QString GroupInMessage(gid_t gid) {
  const std::optional<std::string> name = GroupName(gid);
  if (!name) return QStringLiteral("%1").arg(gid);
  return messagetext::NameInMessage(QByteArray::fromStdString(*name));
}

// A folder with the sticky bit that is root's or the effective user's: whoever else may write
// in it removes and renames only their own entries, and the next part of the path is checked
// as the user's or root's, so nobody else can change what it names.
bool StickyFolderOfTheUsersOrRoots(const struct stat& status) {
  return S_ISDIR(status.st_mode) && (status.st_uid == 0 || status.st_uid == geteuid()) &&
         (status.st_mode & S_ISVTX) != 0;
}

bool MayWrite(unsigned permissions) { return (permissions & 02) != 0; }

// A group whose members are the effective user and root alone, as far as writing goes.
bool GroupOfTheUsersOwn(gid_t gid) { return gid == 0 || IsPrivateGroupOfEffectiveUser(gid); }

// Why another user may write the file or folder at `path` through its access control list,
// called `subject` in the message: a user or group it names, other than the effective user,
// root and the groups above, given write under its mask. The group bits stand for the mask
// on a file with a list, so the owning group is judged with them, as on any file. Read by the
// path, which nobody else may change by now: every folder on the way to it has passed.
std::optional<QString> WhoElseMayWriteThroughTheList(const QByteArray& path, const QString& subject) {
  QByteArray list(4096, '\0');
  const ssize_t size = lgetxattr(path.constData(), safefile::kAccessListAttribute, list.data(),
                                 static_cast<size_t>(list.size()));
  // No list (ENODATA), or a file system that keeps none: the mode bits say it all. A list
  // larger than this, or one that cannot be read, is not judged safe.
  if (size < 0 && (errno == ENODATA || errno == ENOTSUP || errno == EOPNOTSUPP)) return std::nullopt;
  const std::optional<std::vector<safefile::AccessListEntry>> entries =
      size < 0 ? std::nullopt : safefile::AccessListEntries(list.left(size));
  if (!entries) return QStringLiteral("%1 has an access control list that cannot be read").arg(subject);
  const unsigned mask = safefile::AccessListPermissions(*entries, safefile::kMaskEntry).value_or(07);
  for (const safefile::AccessListEntry& entry : *entries) {
    if (!MayWrite(entry.permissions & mask)) continue;
    if (entry.tag == safefile::kNamedUserEntry && entry.id != geteuid() && entry.id != 0) {
      return QStringLiteral("%1 may be written by the user with uid %2 through its access control list")
          .arg(subject)
          .arg(entry.id);
    }
    if (entry.tag == safefile::kNamedGroupEntry && !GroupOfTheUsersOwn(entry.id)) {
      return QStringLiteral("%1 may be written by the group %2 through its access control list")
          .arg(subject, GroupInMessage(entry.id));
    }
  }
  return std::nullopt;
}

// Why another user may change the file or folder with `status` at `path`, called `subject`
// in the message; nothing when only the effective user and root may.
std::optional<QString> WhoElseMayChange(const struct stat& status, const QByteArray& path, const QString& subject) {
  if (status.st_uid != geteuid() && status.st_uid != 0) {
    return QStringLiteral("%1 is another user's (uid %2)").arg(subject).arg(status.st_uid);
  }
  if (StickyFolderOfTheUsersOrRoots(status)) return std::nullopt;
  if ((status.st_mode & S_IWOTH) != 0) return QStringLiteral("%1 may be written by anyone").arg(subject);
  if ((status.st_mode & S_IWGRP) != 0 && !GroupOfTheUsersOwn(status.st_gid)) {
    return QStringLiteral("%1 may be written by the group %2").arg(subject, GroupInMessage(status.st_gid));
  }
  return WhoElseMayWriteThroughTheList(path, subject);
}

// The parts of a path, "." and empty ones left out.
std::deque<QByteArray> PartsOf(const QByteArray& path) {
  std::deque<QByteArray> parts;
  for (const QByteArray& part : path.split('/')) {
    if (!part.isEmpty() && part != ".") parts.push_back(part);
  }
  return parts;
}

// A folder reached on the way, with the path it was reached by, links resolved.
struct Reached {
  descriptors::OwnedDescriptor folder;
  QByteArray path;
};

QByteArray Beneath(const QByteArray& folder, const QByteArray& name) {
  return folder.endsWith('/') ? folder + name : folder + '/' + name;
}

}  // namespace

TrustForLoading CheckTrustForLoading(const QByteArray& path) {
  const QByteArray absolute = path.startsWith('/') ? path : QFile::encodeName(QDir::currentPath()) + '/' + path;
  std::deque<QByteArray> parts = PartsOf(absolute);
  // The folders from the root folder to the one reached last; ".." goes back to the one
  // before, as the system resolves it once links are followed.
  std::vector<Reached> way;
  const auto startAtTheRoot = [&way]() -> std::optional<TrustForLoading> {
    way.clear();
    descriptors::OwnedDescriptor root(open("/", O_PATH | O_DIRECTORY | O_CLOEXEC));
    struct stat status {};
    if (!root.IsOpen() || fstat(root.Get(), &status) != 0) return NotReached(errno);
    if (const auto why = WhoElseMayChange(status, "/", QStringLiteral("the folder /"))) {
      return TrustForLoading{Verdict::kAnotherUserMayChange, *why};
    }
    way.push_back({std::move(root), QByteArray("/")});
    return std::nullopt;
  };
  if (const auto refused = startAtTheRoot()) return *refused;
  if (parts.empty()) return {};
  int linksFollowed = 0;
  while (!parts.empty()) {
    const QByteArray part = parts.front();
    parts.pop_front();
    if (part == "..") {
      if (way.size() > 1) way.pop_back();
      continue;
    }
    const QByteArray reachedPath = Beneath(way.back().path, part);
    descriptors::OwnedDescriptor node(openat(way.back().folder.Get(), part.constData(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
    struct stat status {};
    if (!node.IsOpen() || fstat(node.Get(), &status) != 0) return NotReached(errno);
    if (S_ISLNK(status.st_mode)) {
      if (!safefile::MayFollow(status)) {
        return {Verdict::kAnotherUserMayChange,
                QStringLiteral("the symbolic link %1 is another user's and is not followed")
                    .arg(messagetext::NameInMessage(reachedPath))};
      }
      if (++linksFollowed > safefile::kMostLinksOnAWay) return NotReached(ELOOP);
      const std::optional<QByteArray> content = safefile::LinkContent(node.Get(), status.st_size);
      if (!content) return NotReached(errno);
      const std::deque<QByteArray> linked = PartsOf(*content);
      parts.insert(parts.begin(), linked.begin(), linked.end());
      if (content->startsWith('/')) {
        if (const auto refused = startAtTheRoot()) return *refused;
      }
      continue;
    }
    const bool last = parts.empty();
    const QString subject = last ? QStringLiteral("it")
                                 : QStringLiteral("the folder %1").arg(messagetext::NameInMessage(reachedPath));
    if (const auto why = WhoElseMayChange(status, reachedPath, subject)) return {Verdict::kAnotherUserMayChange, *why};
    if (last) return {};
    if (!S_ISDIR(status.st_mode)) return NotReached(ENOTDIR);
    way.push_back({std::move(node), reachedPath});
  }
  // The path ended in ".." or a link to a folder already on the way: that folder is the file.
  return {};
}

}  // namespace umbrane
