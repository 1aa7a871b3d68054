// The per-user registry of in-process controls: a small text file of "key=value" records
// that a control library's registration export writes and a host reads to find the
// library of a class. The keys mirror the usual class registration:
//   <ProgID>\CLSID                  = {class id}
//   CLSID\{class id}\ProgID         = <ProgID>
//   CLSID\{class id}\InprocServer32 = <absolute path of the library>
//   CLSID\{class id}\Control        = (empty: the class is a control)
// Every change reads the file, edits its own keys and writes the whole file anew through
// a temporary file and a rename, under a lock (registry_lock.h), so records of other
// classes survive and a reader never sees half a file. A file that is there but cannot be read whole is
// never written: editing it as if it were empty would delete every other class's records.
// Nor is a change written that would make the file larger than any read takes. The
// registry's folder is reached by walking its path (safefile/folder_walk.h), where every
// symbolic link is followed only when it is the changer's or root's, and the lock file, the
// read and the write all happen in the folder so reached. The registry's own name meets the
// same rule, for the read as for the write: another user's link there is refused before
// anything is opened through it. What a change makes (the
// registry's folder and those above it, its lock file, a new registry) takes the owner and
// group of the folder it is made in when root makes it, and only what the change itself
// created: a registration run with sudo for a user leaves the registry the user's to
// change, and no file of root's becomes the user's. Keys,
// values and every other line are bytes (registry_lines.h): a library path is whatever
// bytes the file system holds.
#pragma once

#include "datepicker/interface/inproc_server_abi.h"
#include "datepicker/registry/registry_lines.h"

#include <QByteArray>
#include <QIODevice>
#include <QList>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

namespace safefile {
class ReachedFolder;
}

namespace dayplate {

QString GuidToText(const InprocGuid& guid);  // "{3F7B9C21-5D84-4E6A-A1C3-8B2E6F40D915}"
std::optional<InprocGuid> GuidFromText(const QString& text);
bool SameGuid(const InprocGuid& a, const InprocGuid& b);

// The registry's bytes opened for reading, or why they cannot be: `missing` when there is
// no registry yet (it reads as empty), else `failure` says why.
struct OpenedRegistry {
  std::unique_ptr<QIODevice> device;
  bool missing = false;
  QString failure;
};
// Opens the registry as `name` in the open folder `folder`, once its name has been resolved
// under the link rule: the file a link of the changer's own there leads to.
using RegistryOpener = std::function<OpenedRegistry(int folder, const QByteArray& name)>;

// The largest registry read: a registry of many controls is a few hundred bytes a control,
// so anything larger is not one, and reading it whole at every start would cost its size
// in time and memory. A larger file is refused as one that cannot be read whole.
inline constexpr qint64 kMaxRegistryBytes = 1024 * 1024;

// The largest lock file taken: a lock file holds nothing (the kernel keeps the lock), and
// one left by an earlier release holds its holder's process id, program and host name, a
// few hundred bytes at most, so anything larger was not made by a lock.
inline constexpr qint64 kMaxLockFileBytes = 1024;

// Opens the file without waiting and without following a link (the registry's name is
// resolved under the link rule first): anything but a regular file (a pipe nobody writes
// to) is refused rather than waited on, a link put in the name's place meanwhile is not
// followed.
OpenedRegistry OpenRegistryFile(int folder, const QByteArray& name);

class ControlRegistryFile {
 public:
  // A test hands in an opener whose devices fail the ways a read can fail (a refused open,
  // a short read, an I/O error), which file modes cannot provoke for a test run as root.
  explicit ControlRegistryFile(QString path, RegistryOpener opener = OpenRegistryFile);

  // This user's registry (registry_location.h); empty when there is none (no home to put it
  // in, or a configuration folder whose name is not UTF-8), which UserRegistryPath explains.
  // A registry of no path changes nothing.
  static QString DefaultPath();
  const QString& Path() const { return path_; }

  // The whole file, empty when there is none yet; nothing, with the reason, when it is
  // there but cannot be read whole (a file over kMaxRegistryBytes counts as such).
  std::optional<QByteArray> Content(QString* failure) const;
  // The same for a change about to be made: the reason adds that the file is left as it is.
  // Also nothing, with why, when what stands at the lock file's place is no lock file (see
  // kMaxLockFileBytes): the change could not take its lock.
  std::optional<QByteArray> ContentToChange(QString* failure) const;

  // Adds or replaces the records; everything else in the file is kept as it was. A file
  // that cannot be read whole, or would grow past kMaxRegistryBytes, is left byte for byte
  // and the call fails.
  bool SetRecords(const QList<RegistryRecord>& records, QString* failure) const;
  // Removes the records with these keys; a key that is not there is no failure. A file
  // that cannot be read whole is left byte for byte and the call fails.
  bool RemoveRecords(const QList<QByteArray>& keys, QString* failure) const;
  // The value of a key, read from the file as it is now.
  std::optional<QByteArray> Value(const QByteArray& key) const;

 private:
  template <typename Change>
  bool EditFile(Change change, QString* failure) const;
  // Content() of the registry in its folder as reached.
  std::optional<QByteArray> ContentIn(const safefile::ReachedFolder& folder, QString* failure) const;

  QString path_;
  RegistryOpener opener_;
};

struct ClassRegistration {
  QString progId;
  InprocGuid classId{};
  QByteArray libraryPath;  // absolute, as the file system spells it
};

QList<RegistryRecord> RecordsOf(const ClassRegistration& registration);
QList<QByteArray> KeysOf(const QString& progId, const InprocGuid& classId);

// The path made absolute against the working directory, without decoding it.
QByteArray AbsoluteLibraryPath(const QByteArray& path);

// The class and library registered under a ProgID; nothing, with why, when the registry
// cannot be read or any link is missing.
std::optional<ClassRegistration> FindRegisteredClass(const ControlRegistryFile& registry,
                                                     const QString& progId, QString* failure = nullptr);

}  // namespace dayplate
