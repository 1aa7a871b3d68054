#include "safefile/save_file_atomically.h"

#include <QCryptographicHash>
#include <QFile>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <optional>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

#include "safefile/access_list.h"
#include "safefile/file_owner.h"
#include "safefile/folder_walk.h"
#include "messagetext/name_in_message.h"
#include "safefile/path_parts.h"
#include "safefile/save_failure.h"
#include "safefile/save_target.h"
#include "messagetext/utf8.h"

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
void RemoveAbandonedLeftovers(const ReachedFolder& folder, const QByteArray& temporaryStem) {
  const int listing = openat(folder.Descriptor(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (listing < 0) return;
  DIR* directory = fdopendir(listing);
  if (directory == nullptr) {
    close(listing);
    return;
  }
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
int CreateTemporary(const ReachedFolder& folder, const QByteArray& temporaryStem, bool replacing,
                    QByteArray* temporaryName) {
  const mode_t mode = replacing ? 0600 : 0666;
  for (int attempt = 0; attempt < 100; ++attempt) {
    *temporaryName = temporaryStem + RandomLetters();
    const int file = CreateFileIn(folder, *temporaryName, O_WRONLY, mode, NewFileOwner::Saver);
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

// The permissions of the old file's `mode` for the new file. Only read, write and execute:
// never a set-user-ID, set-group-ID or sticky bit, since the new file is made by whoever
// saves, and such a bit on it would give rights its owner never gave (root's rights, for a
// file root saves). When the new file cannot keep the old group (a saver not in it), its
// group gets no more than others had: the saver's group must not gain what another had.
mode_t NewFilesMode(mode_t mode, bool groupNoMoreThanOthers) {
  mode &= 0777;
  if (groupNoMoreThanOthers) mode &= ~(((~mode) & 07) << 3);
  return mode;
}

// How many times the old file is looked at again when another regular file took its name
// after the check: another save of the same file, renamed in meanwhile, is checked as the
// first was; one that keeps changing is given up on.
constexpr int kMostLooks = 3;

// A descriptor of the old file, read as one: an O_PATH descriptor of what the target's name
// holds, a link not followed, taken only when it is the regular file the check saw (else
// -1, with why). Its owner, group, list and permissions are read from it alone, never by
// the name again, so that a link or another file put under the name meanwhile lends the new
// file nothing.
int OldFileAsChecked(const Target& target, OldFile seen, struct stat* status, SaveFailure* failure) {
  for (int look = 1;; ++look) {
    const int old = openat(target.folder.Descriptor(), target.name.constData(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
    const bool looked = old >= 0 && fstat(old, status) == 0;
    if (looked && IsAsChecked(target, seen, status, failure)) return old;
    if (old >= 0) close(old);
    if (!looked || !S_ISREG(status->st_mode) || look == kMostLooks) {
      IsAsChecked(target, seen, looked ? status : nullptr, failure);
      return -1;
    }
    if (!MayReplace(target, failure, &seen)) return -1;
    if (!seen.there) {
      IsAsChecked(target, seen, status, failure);
      return -1;
    }
  }
}

// The old file's owner, group, access control list and permissions for the new file, set
// before any byte is in it, in that order: the file is private until it is the old file's
// owner's. False, with why, when a step failed; a new file with no old one keeps what its
// creation gave it, given its folder's owner where the rule has it so.
bool TakeOldFilesPlace(int file, const Target& target, const OldFile& seen, NewFileOwner newFileOwner,
                       SaveFailure* failure) {
  if (!seen.there) {
    if (newFileOwner == NewFileOwner::Saver || TakeFolderOwner(file, target.folder.Descriptor())) return true;
    *failure = WithSystemReason(QStringLiteral("%1 cannot be given its folder's owner"), target.path);
    return false;
  }
  struct stat old {};
  const int oldFile = OldFileAsChecked(target, seen, &old, failure);
  if (oldFile < 0) return false;
  bool taken = false;
  struct stat made {};
  if (!TakeOwnerOf(file, old) || fstat(file, &made) != 0) {
    *failure = WithSystemReason(QStringLiteral("%1 cannot keep its owner"), target.path);
  } else if (const bool groupNoMoreThanOthers = made.st_gid != old.st_gid;
             !KeepAccessList(oldFile, target.folder.Descriptor(), target.name, file, groupNoMoreThanOthers)) {
    *failure = WithSystemReason(QStringLiteral("%1 cannot keep its access control list"), target.path);
  } else if (fchmod(file, NewFilesMode(old.st_mode, groupNoMoreThanOthers)) != 0) {
    *failure = WithSystemReason(QStringLiteral("%1 cannot keep its permissions"), target.path);
  } else {
    taken = true;
  }
  close(oldFile);
  return taken;
}

// The bytes in the temporary file, on disk, and the file closed; false, with why, when any
// step failed. The failure names the target: the temporary file is gone by the time anyone
// reads it.
bool WriteAndClose(int file, const Target& target, const OldFile& seen, const QByteArray& bytes,
                   NewFileOwner newFileOwner, SaveFailure* failure) {
  bool written = TakeOldFilesPlace(file, target, seen, newFileOwner, failure);
  if (written && !(WriteAll(file, bytes) && fsync(file) == 0)) {
    written = false;
    *failure = WithSystemReason(QStringLiteral("%1 cannot be written"), target.path);
  }
  // close() reports late write errors of some file systems.
  if (close(file) != 0 && written) {
    written = false;
    *failure = WithSystemReason(QStringLiteral("%1 cannot be written"), target.path);
  }
  return written;
}

bool Rename(const Target& target, const QByteArray& temporaryName, SaveFailure* failure) {
  const int folder = target.folder.Descriptor();
  if (renameat(folder, temporaryName.constData(), folder, target.name.constData()) == 0) return true;
  *failure = WithSystemReason(QStringLiteral("%1 cannot be replaced"), target.path);
  return false;
}

// Flushes the folder's entries, so the rename survives a power cut.
void SyncFolder(const ReachedFolder& folder) {
  const int directory = openat(folder.Descriptor(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (directory < 0) return;
  fsync(directory);
  close(directory);
}

long LongestNameIn(int folder) {
  const long longest = fpathconf(folder, _PC_NAME_MAX);
  return longest > 0 ? longest : NAME_MAX;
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
  return messagetext::CutAtCharacter(targetName, room) + kTemporaryMark + hash;
}

namespace {

// The save of `target`, reached already.
bool Save(Target target, const QByteArray& bytes, NewFileOwner newFileOwner, SaveFailure* failure) {
  OldFile seen;
  if (!MayReplace(target, failure, &seen)) return false;
  const ReachedFolder& folder = target.folder;
  // One stem names both this save's temporary file and the leftovers of earlier ones.
  const QByteArray temporaryStem = TemporaryNameStem(target.name, LongestNameIn(folder.Descriptor()));
  RemoveAbandonedLeftovers(folder, temporaryStem);

  QByteArray temporaryName;
  const int file = CreateTemporary(folder, temporaryStem, seen.there, &temporaryName);
  if (file < 0) {
    // The file itself may be writable: say that it is the folder that is not.
    const int error = errno;
    *failure = WithSystemReason(QStringLiteral("no file can be made in %1"), FolderOf(target.path));
    if (error == EACCES || error == EPERM) failure->code = kFolderMayNotBeWritten;
    return false;
  }
  // Checked again just before the rename: the target may have changed while the bytes were
  // written. Another regular file the saver may write is no refusal: another save of the
  // same file may have renamed its own in meanwhile.
  if (!WriteAndClose(file, target, seen, bytes, newFileOwner, failure) || !MayReplace(target, failure, &seen) ||
      !Rename(target, temporaryName, failure)) {
    unlinkat(folder.Descriptor(), temporaryName.constData(), 0);
    return false;
  }
  SyncFolder(folder);
  return true;
}

bool SaveAtPath(const QByteArray& path, const QByteArray& bytes, NewFileOwner newFileOwner, SaveFailure* failure) {
  if (path.isEmpty()) {
    *failure = Refusal(kNoFileName, QStringLiteral("no file name"));
    return false;
  }
  std::optional<ReachedFolder> folder = ReachFolder(FolderOf(path), failure);
  if (!folder) return false;
  std::optional<Target> target = ResolveTarget(std::move(*folder), NameOf(path), path, failure);
  return target && Save(std::move(*target), bytes, newFileOwner, failure);
}

bool SaveInFolder(const ReachedFolder& folder, const QByteArray& name, const QByteArray& bytes,
                  NewFileOwner newFileOwner, SaveFailure* failure) {
  if (name.isEmpty()) {
    *failure = Refusal(kNoFileName, QStringLiteral("no file name"));
    return false;
  }
  // A descriptor of its own of the same folder, for the target to hold.
  std::optional<ReachedFolder> own = ReachFolderFrom(folder, ".", failure);
  if (!own) return false;
  const QByteArray& where = folder.Path();
  const QByteArray path = where == "." ? name : where.endsWith('/') ? where + name : where + '/' + name;
  std::optional<Target> target = ResolveTarget(std::move(*own), name, path, failure);
  return target && Save(std::move(*target), bytes, newFileOwner, failure);
}

// The caller's view of a failure: its text and code where asked for.
bool Reported(bool saved, const SaveFailure& why, QString* failure, int* systemError) {
  if (failure != nullptr) *failure = why.text;
  if (systemError != nullptr) *systemError = why.code;
  return saved;
}

}  // namespace

bool SaveFileAtomically(const QString& path, const QByteArray& bytes, QString* failure, int* systemError,
                        NewFileOwner newFileOwner) {
  return SaveFileAtomicallyAtPathBytes(QFile::encodeName(path), bytes, failure, systemError, newFileOwner);
}

bool SaveFileAtomicallyAtPathBytes(const QByteArray& path, const QByteArray& bytes, QString* failure,
                                   int* systemError, NewFileOwner newFileOwner) {
  SaveFailure why;
  const bool saved = SaveAtPath(path, bytes, newFileOwner, &why);
  return Reported(saved, why, failure, systemError);
}

bool SaveFileAtomicallyIn(const ReachedFolder& folder, const QByteArray& name, const QByteArray& bytes,
                          QString* failure, int* systemError, NewFileOwner newFileOwner) {
  SaveFailure why;
  const bool saved = SaveInFolder(folder, name, bytes, newFileOwner, &why);
  return Reported(saved, why, failure, systemError);
}

}  // namespace safefile
