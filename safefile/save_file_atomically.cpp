#include "safefile/save_file_atomically.h"

#include <QCryptographicHash>
#include <QFile>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "safefile/access_list.h"
#include "safefile/file_owner.h"
#include "safefile/name_in_message.h"
#include "safefile/path_parts.h"
#include "safefile/save_failure.h"
#include "safefile/save_target.h"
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

// True for the name of a temporary file of a save of the target, made or left behind: its
// stem followed by six letters or digits.
bool IsLeftoverOfSaving(const QByteArray& entryName, const QByteArray& temporaryStem) {
  if (entryName.size() != temporaryStem.size() + kRandomLetters || !entryName.startsWith(temporaryStem)) return false;
  return std::all_of(entryName.cbegin() + temporaryStem.size(), entryName.cend(), IsLetterOrDigit);
}

// Removes the leftovers of killed saves of this target, leaving alone any temporary file
// touched within the last minute: another instance may be writing it right now. Only the
// saver's own are removed: in a folder others may write too, a file of another user's that
// merely looks like a leftover is theirs, and root would remove it all the same.
void RemoveAbandonedLeftovers(const QByteArray& folder, const QByteArray& temporaryStem) {
  DIR* directory = opendir(folder.constData());
  if (directory == nullptr) return;
  const time_t now = time(nullptr);
  while (const dirent* entry = readdir(directory)) {
    if (!IsLeftoverOfSaving(QByteArray(entry->d_name), temporaryStem)) continue;
    struct stat status {};
    if (fstatat(dirfd(directory), entry->d_name, &status, AT_SYMLINK_NOFOLLOW) == 0 &&
        S_ISREG(status.st_mode) && status.st_uid == geteuid() && now - status.st_mtime > kAbandonedAfterSeconds) {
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

// A new temporary file beside the target; -1 when none can be made. In the place of an old
// file it is born readable and writable by its maker alone, and gets the old file's rights
// only once it has the old file's owner and group: anyone who opened it before would keep
// the descriptor, and read every byte saved into it, whatever the file's rights became
// after. A file made where none was gets what any new file gets (0666 less the umask, or
// what the folder's default access list gives), as it would in the end anyway.
int CreateTemporary(const QByteArray& target, const QByteArray& temporaryStem, bool replacing,
                    QByteArray* temporaryPath) {
  const mode_t mode = replacing ? 0600 : 0666;
  for (int attempt = 0; attempt < 100; ++attempt) {
    *temporaryPath = FolderPartOf(target) + temporaryStem + RandomLetters();
    const int file = open(temporaryPath->constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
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

// The old file's owner, group, access control list and read, write and execute
// permissions for the new file, set before any byte is in it, in that order: the file is
// private until it is the old file's owner's. Never a set-user-ID, set-group-ID or sticky
// bit: the new file is made by whoever saves, and such a bit on it would give rights its
// owner never gave (root's rights, for a file root saves). False, with why, when a step
// failed; a new file with no old one keeps what its creation gave it.
bool TakeOldFilesPlace(int file, const QByteArray& target, NewFileOwner newFileOwner, SaveFailure* failure) {
  struct stat old {};
  if (lstat(target.constData(), &old) != 0) {
    if (newFileOwner == NewFileOwner::Saver) return true;
    if (!TakeFolderOwnerOf(file, target)) {
      *failure = WithSystemReason(QStringLiteral("%1 cannot be given its folder's owner"), target);
      return false;
    }
    return true;
  }
  if (!TakeOwnerOf(file, old)) {
    *failure = WithSystemReason(QStringLiteral("%1 cannot keep its owner"), target);
    return false;
  }
  if (!KeepAccessList(target, file)) {
    *failure = WithSystemReason(QStringLiteral("%1 cannot keep its access control list"), target);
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
                   SaveFailure* failure) {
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

bool Rename(const QByteArray& temporaryPath, const QByteArray& target, SaveFailure* failure) {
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

bool Save(const QByteArray& path, const QByteArray& bytes, NewFileOwner newFileOwner, SaveFailure* failure) {
  if (path.isEmpty()) {
    *failure = Refusal(kNoFileName, QStringLiteral("no file name"));
    return false;
  }
  QByteArray target;
  bool replacing = false;
  if (!ResolveTarget(path, &target, failure) || !MayReplace(target, failure, &replacing)) return false;
  const QByteArray folder = FolderOf(target);
  // One stem names both this save's temporary file and the leftovers of earlier ones.
  const QByteArray temporaryStem = TemporaryNameStem(NameOf(target), LongestNameIn(folder));
  RemoveAbandonedLeftovers(folder, temporaryStem);

  QByteArray temporaryPath;
  const int file = CreateTemporary(target, temporaryStem, replacing, &temporaryPath);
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
  SaveFailure why;
  const bool saved = Save(path, bytes, newFileOwner, &why);
  if (failure != nullptr) *failure = why.text;
  if (systemError != nullptr) *systemError = why.code;
  return saved;
}

}  // namespace safefile
