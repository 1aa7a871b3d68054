#include "safefile/save_file_atomically.h"

#include <QCryptographicHash>
#include <QFile>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

#include "safefile/name_in_message.h"
#include "safefile/utf8.h"

namespace safefile {

namespace {

constexpr char kTemporaryMark[] = ".saving-";
constexpr qsizetype kTemporaryMarkLength = sizeof kTemporaryMark - 1;
constexpr int kRandomLetters = 6;
// Enough of the name's hash that two long names sharing their first bytes never share a
// temporary name in practice.
constexpr int kNameHashDigits = 16;

bool IsLetterOrDigit(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

QByteArray FolderOf(const QByteArray& path) {
  const qsizetype slash = path.lastIndexOf('/');
  if (slash < 0) return QByteArrayLiteral(".");
  if (slash == 0) return QByteArrayLiteral("/");
  return path.left(slash);
}

QByteArray NameOf(const QByteArray& path) { return path.mid(path.lastIndexOf('/') + 1); }

// The path up to and with its last slash, as given; empty for a bare name.
QByteArray FolderPartOf(const QByteArray& path) { return path.left(path.lastIndexOf('/') + 1); }

// Why a save failed: the phrase, and the system's code of the step that failed (0 when the
// save itself refused).
struct Failure {
  QString text;
  int systemError = 0;
};

// The phrase about the path, with the system's word for the last error: "... (Permission
// denied)"; the code is kept for a reason in the user's language.
Failure WithSystemReason(const QString& phrase, const QByteArray& path) {
  const int error = errno;
  return {phrase.arg(NameInMessage(path)) + QStringLiteral(" (%1)").arg(QString::fromLocal8Bit(std::strerror(error))),
          error};
}

// The save's own refusal, which no system call made.
Failure Refusal(const QString& text) { return {text, 0}; }

// What a symbolic link holds; nothing, with errno set, when it cannot be read. The size
// lstat gave is only where to start: some file systems give 0, and the link may be
// replaced meanwhile, so a buffer that came back full is taken as too small.
std::optional<QByteArray> LinkContent(const QByteArray& link, off_t sizeSeen) {
  QByteArray content(std::max<qsizetype>(static_cast<qsizetype>(sizeSeen) + 1, 256), '\0');
  for (;;) {
    const ssize_t length = readlink(link.constData(), content.data(), static_cast<size_t>(content.size()));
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

// The file a save writes: a symbolic link is followed, so the link stays a link, also when
// what it points to is not there yet. False, with why, for a loop of links or a link that
// cannot be read.
bool ResolveTarget(const QByteArray& given, QByteArray* target, Failure* failure) {
  QByteArray path = given;
  // As many links in a row as the system itself follows before it gives up (ELOOP).
  for (int hop = 0; hop < 40; ++hop) {
    struct stat status {};
    if (lstat(path.constData(), &status) != 0 || !S_ISLNK(status.st_mode)) {
      *target = path;
      return true;
    }
    const std::optional<QByteArray> pointed = LinkContent(path, status.st_size);
    if (!pointed) {
      *failure = WithSystemReason(QStringLiteral("the symbolic link %1 cannot be read"), path);
      return false;
    }
    // A relative link is read from its own folder (a bare name: from the working folder).
    path = pointed->startsWith('/') || !path.contains('/') ? *pointed : FolderOf(path) + '/' + *pointed;
  }
  *failure = Refusal(QStringLiteral("the symbolic links of %1 cannot be followed (a loop, or too many)")
                         .arg(NameInMessage(given)));
  return false;
}

// True when the save may put its file in the target's place: nothing is there yet, or a
// regular file the user may write (checked as the user who runs the program, so root may
// write any). What cannot even be looked at is left for the temporary file's creation to
// report.
bool MayReplace(const QByteArray& target, Failure* failure) {
  struct stat status {};
  if (lstat(target.constData(), &status) != 0) return true;
  if (!S_ISREG(status.st_mode)) {
    *failure = Refusal(QStringLiteral("%1 is not a regular file").arg(NameInMessage(target)));
    return false;
  }
  if (access(target.constData(), W_OK) != 0) {
    *failure = WithSystemReason(QStringLiteral("%1 may not be written"), target);
    return false;
  }
  return true;
}

// True for the name of a temporary file of a save of the target, made or left behind: its
// stem followed by six letters or digits.
bool IsLeftoverOfSaving(const QByteArray& entryName, const QByteArray& temporaryStem) {
  if (entryName.size() != temporaryStem.size() + kRandomLetters || !entryName.startsWith(temporaryStem)) return false;
  return std::all_of(entryName.cbegin() + temporaryStem.size(), entryName.cend(), IsLetterOrDigit);
}

// Removes the leftovers of killed saves of this target, leaving alone any temporary file
// touched within the last minute: another instance may be writing it right now.
void RemoveAbandonedLeftovers(const QByteArray& folder, const QByteArray& temporaryStem) {
  DIR* directory = opendir(folder.constData());
  if (directory == nullptr) return;
  const time_t now = time(nullptr);
  while (const dirent* entry = readdir(directory)) {
    if (!IsLeftoverOfSaving(QByteArray(entry->d_name), temporaryStem)) continue;
    struct stat status {};
    if (fstatat(dirfd(directory), entry->d_name, &status, AT_SYMLINK_NOFOLLOW) == 0 &&
        S_ISREG(status.st_mode) && now - status.st_mtime > kAbandonedAfterSeconds) {
      unlinkat(dirfd(directory), entry->d_name, 0);
    }
  }
  closedir(directory);
}

QByteArray RandomLetters() {
  static constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  QByteArray letters;
  for (int i = 0; i < kRandomLetters; ++i) {
    letters += kLetters[QRandomGenerator::global()->bounded(static_cast<int>(sizeof kLetters - 1))];
  }
  return letters;
}

// A new temporary file beside the target, created with the usual 0666 less the umask;
// -1 when none can be made.
int CreateTemporary(const QByteArray& target, const QByteArray& temporaryStem, QByteArray* temporaryPath) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    *temporaryPath = FolderPartOf(target) + temporaryStem + RandomLetters();
    const int file = open(temporaryPath->constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (file >= 0 || errno != EEXIST) return file;
  }
  return -1;
}

// Every byte written, or false with errno set. A write that takes nothing and reports no
// error is how a device with no room left may answer: asked again it would answer the same,
// so it fails as a full disk does instead of being retried for ever.
bool WriteAll(int file, const QByteArray& bytes) {
  const char* next = bytes.constData();
  qsizetype left = bytes.size();
  while (left > 0) {
    const ssize_t written = write(file, next, static_cast<size_t>(left));
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (written == 0) {
      errno = ENOSPC;
      return false;
    }
    next += written;
    left -= written;
  }
  return true;
}

// Gives the new file the old one's owner and group, so a save by root (an administrator's
// repair, a program run with sudo) leaves a user's file theirs, readable by them as before.
// Only what differs is changed, so a file system that keeps no owners is never asked. Root
// may give both, and a failure is the save's: the user would lose their own file. Anyone
// else may give only a group they belong to; for any other group the new file keeps the
// saver's, as a copy by that user would, and that is no failure.
bool TakeOwnerOf(int file, const struct stat& old) {
  struct stat made {};
  if (fstat(file, &made) != 0) return false;
  if (made.st_uid == old.st_uid && made.st_gid == old.st_gid) return true;
  if (geteuid() == 0) return fchown(file, old.st_uid, old.st_gid) == 0;
  if (made.st_gid != old.st_gid) fchown(file, static_cast<uid_t>(-1), old.st_gid);
  return true;
}

// The old file's owner, group and read, write and execute permissions for the new file,
// set before any byte is in it. Never a set-user-ID, set-group-ID or sticky bit: the new
// file is made by whoever saves, and such a bit on it would give rights its owner never
// gave (root's rights, for a file root saves). False, with why, when a step failed; a new
// file with no old one keeps what its creation gave it.
bool TakeOldFilesPlace(int file, const QByteArray& target, NewFileOwner newFileOwner, Failure* failure) {
  struct stat old {};
  if (stat(target.constData(), &old) != 0) {
    if (newFileOwner == NewFileOwner::Saver) return true;
    struct stat folder {};
    if (stat(FolderOf(target).constData(), &folder) != 0 || !TakeOwnerOf(file, folder)) {
      *failure = WithSystemReason(QStringLiteral("%1 cannot be given its folder's owner"), target);
      return false;
    }
    return true;
  }
  if (!TakeOwnerOf(file, old)) {
    *failure = WithSystemReason(QStringLiteral("%1 cannot keep its owner"), target);
    return false;
  }
  if (fchmod(file, old.st_mode & 0777) != 0) {
    *failure = WithSystemReason(QStringLiteral("%1 cannot keep its permissions"), target);
    return false;
  }
  return true;
}

// The bytes in the temporary file, on disk, and the file closed; false, with why, when any
// step failed. The failure names the target: the temporary file is gone by the time anyone
// reads it.
bool WriteAndClose(int file, const QByteArray& target, const QByteArray& bytes, NewFileOwner newFileOwner,
                   Failure* failure) {
  bool written = TakeOldFilesPlace(file, target, newFileOwner, failure);
  if (written && !(WriteAll(file, bytes) && fsync(file) == 0)) {
    written = false;
    *failure = WithSystemReason(QStringLiteral("%1 cannot be written"), target);
  }
  // close() reports late write errors of some file systems.
  if (close(file) != 0 && written) {
    written = false;
    *failure = WithSystemReason(QStringLiteral("%1 cannot be written"), target);
  }
  return written;
}

bool Rename(const QByteArray& temporaryPath, const QByteArray& target, Failure* failure) {
  if (rename(temporaryPath.constData(), target.constData()) == 0) return true;
  *failure = WithSystemReason(QStringLiteral("%1 cannot be replaced"), target);
  return false;
}

// Flushes the folder's entries, so the rename survives a power cut.
void SyncFolder(const QByteArray& folder) {
  const int directory = open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (directory < 0) return;
  fsync(directory);
  close(directory);
}

}  // namespace

long LongestNameIn(const QByteArray& folder) {
  const long longest = pathconf(folder.constData(), _PC_NAME_MAX);
  return longest > 0 ? longest : NAME_MAX;
}

QByteArray TemporaryNameStem(const QByteArray& targetName, long longestName) {
  const QByteArray whole = targetName + kTemporaryMark;
  if (whole.size() + kRandomLetters <= longestName) return whole;
  const QByteArray hash =
      QCryptographicHash::hash(targetName, QCryptographicHash::Sha256).toHex().left(kNameHashDigits);
  const qsizetype room = longestName - kTemporaryMarkLength - kNameHashDigits - kRandomLetters;
  return CutAtCharacter(targetName, room) + kTemporaryMark + hash;
}

namespace {

bool Save(const QByteArray& path, const QByteArray& bytes, NewFileOwner newFileOwner, Failure* failure) {
  if (path.isEmpty()) {
    *failure = Refusal(QStringLiteral("no file name"));
    return false;
  }
  QByteArray target;
  if (!ResolveTarget(path, &target, failure) || !MayReplace(target, failure)) return false;
  const QByteArray folder = FolderOf(target);
  // One stem names both this save's temporary file and the leftovers of earlier ones.
  const QByteArray temporaryStem = TemporaryNameStem(NameOf(target), LongestNameIn(folder));
  RemoveAbandonedLeftovers(folder, temporaryStem);

  QByteArray temporaryPath;
  const int file = CreateTemporary(target, temporaryStem, &temporaryPath);
  if (file < 0) {
    *failure = WithSystemReason(QStringLiteral("no file can be made in %1"), folder);
    return false;
  }
  // Looked at again just before the rename: the target may have changed while the bytes
  // were written.
  if (!WriteAndClose(file, target, bytes, newFileOwner, failure) || !MayReplace(target, failure) ||
      !Rename(temporaryPath, target, failure)) {
    unlink(temporaryPath.constData());
    return false;
  }
  SyncFolder(folder);
  return true;
}

}  // namespace

bool SaveFileAtomically(const QString& path, const QByteArray& bytes, QString* failure, int* systemError,
                        NewFileOwner newFileOwner) {
  return SaveFileAtomicallyAtPathBytes(QFile::encodeName(path), bytes, failure, systemError, newFileOwner);
}

bool SaveFileAtomicallyAtPathBytes(const QByteArray& path, const QByteArray& bytes, QString* failure,
                                   int* systemError, NewFileOwner newFileOwner) {
  Failure why;
  const bool saved = Save(path, bytes, newFileOwner, &why);
  if (failure != nullptr) *failure = why.text;
  if (systemError != nullptr) *systemError = why.systemError;
  return saved;
}

}  // namespace safefile
