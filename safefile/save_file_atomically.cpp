#include "safefile/save_file_atomically.h"

#include <QFile>
#include <QScopeGuard>

#include <cerrno>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

#include "descriptors/owned_descriptor.h"
#include "messagetext/name_in_message.h"
#include "safefile/access_list.h"
#include "safefile/file_owner.h"
#include "safefile/folder_walk.h"
#include "safefile/path_parts.h"
#include "safefile/save_failure.h"
#include "safefile/save_target.h"
#include "safefile/temporary_name.h"

namespace safefile {

namespace {

// Removes the leftovers of killed saves of this target, leaving alone any temporary file
// touched within the last minute: another instance may be writing it right now. Only the
// saver's own are removed: in a folder others may write too, a file of another user's that
// merely looks like a leftover is theirs, and root would remove it all the same.
void RemoveAbandonedLeftovers(const ReachedFolder& folder, const QByteArray& temporaryStem) {
  descriptors::OwnedDescriptor listing(openat(folder.Descriptor(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!listing.IsOpen()) return;
  DIR* const opened = fdopendir(listing.Get());
  if (opened == nullptr) return;
  listing.Release();  // closed with the listing from here on
  const std::unique_ptr<DIR, int (*)(DIR*)> directory(opened, closedir);
  const time_t now = time(nullptr);
  while (const dirent* entry = readdir(directory.get())) {
    if (!IsTemporaryName(QByteArray(entry->d_name), temporaryStem)) continue;
    struct stat status {};
    if (fstatat(dirfd(directory.get()), entry->d_name, &status, AT_SYMLINK_NOFOLLOW) == 0 &&
        S_ISREG(status.st_mode) && status.st_uid == geteuid() && now - status.st_mtime > kAbandonedAfterSeconds) {
      unlinkat(dirfd(directory.get()), entry->d_name, 0);
    }
  }
}

// A new temporary file beside the target; not open when none can be made (errno set). In
// the place of an old file it is born readable and writable by its maker alone, and gets the
// old file's rights only once it has the old file's owner and group: anyone who opened it
// before would keep the descriptor, and read every byte saved into it, whatever the file's
// rights became after. A file made where none was gets what any new file gets (0666 less
// the umask, or what the folder's default access list gives), as it would in the end anyway.
descriptors::OwnedDescriptor CreateTemporary(const ReachedFolder& folder, const QByteArray& temporaryStem,
                                             bool replacing, QByteArray* temporaryName) {
  const mode_t mode = replacing ? 0600 : 0666;
  for (int attempt = 0; attempt < 100; ++attempt) {
    *temporaryName = TemporaryName(temporaryStem);
    descriptors::OwnedDescriptor file(CreateFileIn(folder, *temporaryName, O_WRONLY, mode, NewFileOwner::Saver));
    if (file.IsOpen() || errno != EEXIST) return file;
  }
  return {};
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
// A file with an access list shows the list's mask as its group bits (`listsGroupBits`):
// they stay what the list says, which already gives the group its share, so that the
// permissions given after the list cut nothing from the users and groups it names.
mode_t NewFilesMode(mode_t mode, bool groupNoMoreThanOthers, std::optional<mode_t> listsGroupBits) {
  mode &= 0777;
  if (listsGroupBits) return (mode & ~mode_t{070}) | ((*listsGroupBits & 07) << 3);
  if (groupNoMoreThanOthers) mode &= ~(((~mode) & 07) << 3);
  return mode;
}

// How many times the name is looked at when another regular file took it after the check:
// another save of the same file, renamed in meanwhile, is checked as the first was; a name
// that keeps changing is given up on.
constexpr int kMostLooks = 3;

// A descriptor of the old file, read as one: an O_PATH descriptor of what the target's name
// holds, a link not followed. It is a regular file with the owner, group and permissions the
// check saw (`seen`): the very file checked, or another that took its name since, as another
// save of the same file puts its own there, once that one was checked as the first was (a
// file the saver may write). Anything else (a link, a pipe, another user's file, a file of
// other rights, nothing) is refused, not open, with why; so is the file checked if its
// rights changed meanwhile, which also covers a new file that took the number of one just
// removed. The new file's owner, group, list and permissions are read from this descriptor
// alone, never by the name again, so that what is put under the name meanwhile lends the new
// file nothing the checked file did not have.
descriptors::OwnedDescriptor OldFileAsChecked(const Target& target, const OldFile& seen, struct stat* status,
                                              SaveFailure* failure) {
  OldFile checked = seen;  // the file last checked: the one first seen, or another like it
  for (int look = 1; look <= kMostLooks; ++look) {
    descriptors::OwnedDescriptor old(
        openat(target.folder.Descriptor(), target.name.constData(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
    if (!old.IsOpen() || fstat(old.Get(), status) != 0) {
      *failure = ChangedWhileSaved(target, nullptr);
      return {};
    }
    if (!IsLikeTheFileSeen(seen, *status)) break;
    if (IsTheFileSeen(checked, *status)) return old;
    if (!MayReplace(target, failure, &checked)) return {};
  }
  *failure = ChangedWhileSaved(target, status);
  return {};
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
  const descriptors::OwnedDescriptor oldFile = OldFileAsChecked(target, seen, &old, failure);
  if (!oldFile.IsOpen()) return false;
  struct stat made {};
  if (!TakeOwnerOf(file, old) || fstat(file, &made) != 0) {
    *failure = WithSystemReason(QStringLiteral("%1 cannot keep its owner"), target.path);
    return false;
  }
  const bool groupKept = made.st_gid == old.st_gid;
  std::optional<mode_t> listsGroupBits;
  if (!KeepAccessList(oldFile.Get(), target.folder.Descriptor(), target.name, file,
                      groupKept ? std::nullopt : std::optional<gid_t>(made.st_gid), &listsGroupBits)) {
    *failure = WithSystemReason(QStringLiteral("%1 cannot keep its access control list"), target.path);
    return false;
  }
  if (fchmod(file, NewFilesMode(old.st_mode, !groupKept, listsGroupBits)) != 0) {
    *failure = WithSystemReason(QStringLiteral("%1 cannot keep its permissions"), target.path);
    return false;
  }
  return true;
}

// The bytes in the temporary file, on disk, and the file closed; false, with why, when any
// step failed. The failure names the target: the temporary file is gone by the time anyone
// reads it.
bool WriteAndClose(descriptors::OwnedDescriptor file, const Target& target, const OldFile& seen,
                   const QByteArray& bytes, NewFileOwner newFileOwner, SaveFailure* failure) {
  if (!TakeOldFilesPlace(file.Get(), target, seen, newFileOwner, failure)) return false;
  // close() reports late write errors of some file systems.
  if (!WriteAll(file.Get(), bytes) || fsync(file.Get()) != 0 || file.Close() != 0) {
    *failure = WithSystemReason(QStringLiteral("%1 cannot be written"), target.path);
    return false;
  }
  return true;
}

bool Rename(const Target& target, const QByteArray& temporaryName, SaveFailure* failure) {
  const int folder = target.folder.Descriptor();
  if (renameat(folder, temporaryName.constData(), folder, target.name.constData()) == 0) return true;
  *failure = WithSystemReason(QStringLiteral("%1 cannot be replaced"), target.path);
  return false;
}

// Flushes the folder's entries, so the rename survives a power cut.
void SyncFolder(const ReachedFolder& folder) {
  const descriptors::OwnedDescriptor directory(openat(folder.Descriptor(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (directory.IsOpen()) fsync(directory.Get());
}

// The save of `target`, reached already.
bool Save(Target target, const QByteArray& bytes, NewFileOwner newFileOwner, SaveFailure* failure) {
  OldFile seen;
  if (!MayReplace(target, failure, &seen)) return false;
  const ReachedFolder& folder = target.folder;
  // One stem names both this save's temporary file and the leftovers of earlier ones.
  const QByteArray temporaryStem = TemporaryNameStem(target.name, LongestNameIn(folder.Descriptor()));
  RemoveAbandonedLeftovers(folder, temporaryStem);

  QByteArray temporaryName;
  descriptors::OwnedDescriptor file = CreateTemporary(folder, temporaryStem, seen.there, &temporaryName);
  if (!file.IsOpen()) {
    // The file itself may be writable: say that it is the folder that is not.
    const int error = errno;
    *failure = WithSystemReason(QStringLiteral("no file can be made in %1"), FolderOf(target.path));
    if (error == EACCES || error == EPERM) failure->code = kFolderMayNotBeWritten;
    return false;
  }
  // Whichever way the save ends from here, a failure or an exception, only the rename keeps
  // the temporary file.
  auto removeTemporary = qScopeGuard([&] { unlinkat(folder.Descriptor(), temporaryName.constData(), 0); });
  // Checked again just before the rename: the target may have changed while the bytes were
  // written. Another regular file the saver may write is no refusal: another save of the
  // same file may have renamed its own in meanwhile.
  if (!WriteAndClose(std::move(file), target, seen, bytes, newFileOwner, failure) ||
      !MayReplace(target, failure, &seen) || !Rename(target, temporaryName, failure)) {
    return false;
  }
  removeTemporary.dismiss();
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

// The caller's view of a failure: its text and code where asked for. A step sets them only
// when it ends the save, so a save that succeeded gives none.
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
