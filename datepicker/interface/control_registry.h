// The per-user registry of in-process controls: a small text file of "key=value" records
// that a control library's registration export writes and a host reads to find the
// library of a class. The keys mirror the usual class registration:
//   <ProgID>\CLSID                  = {class id}
//   CLSID\{class id}\ProgID         = <ProgID>
//   CLSID\{class id}\InprocServer32 = <absolute path of the library>
//   CLSID\{class id}\Control        = (empty: the class is a control)
// Every change reads the file, edits its own keys and writes the whole file anew through
// a temporary file and a rename, under a lock file, so records of other classes survive
// and a reader never sees half a file. Keys, values and every other line are bytes
// (registry_lines.h): a library path is whatever bytes the file system holds.
#pragma once

#include "datepicker/interface/inproc_server_abi.h"
#include "datepicker/interface/registry_lines.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

namespace dayplate {

QString GuidToText(const InprocGuid& guid);  // "{3F7B9C21-5D84-4E6A-A1C3-8B2E6F40D915}"
std::optional<InprocGuid> GuidFromText(const QString& text);
bool SameGuid(const InprocGuid& a, const InprocGuid& b);

class ControlRegistryFile {
 public:
  explicit ControlRegistryFile(QString path);

  // <per-user configuration folder>/inproc-controls/registry.txt
  static QString DefaultPath();
  const QString& Path() const { return path_; }

  // Adds or replaces the records; everything else in the file is kept as it was.
  bool SetRecords(const QList<RegistryRecord>& records, QString* failure) const;
  // Removes the records with these keys; a key that is not there is no failure.
  bool RemoveRecords(const QList<QByteArray>& keys, QString* failure) const;
  // The value of a key, read from the file as it is now.
  std::optional<QByteArray> Value(const QByteArray& key) const;

 private:
  QString path_;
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

// The class and library registered under a ProgID; nothing when any link is missing.
std::optional<ClassRegistration> FindRegisteredClass(const ControlRegistryFile& registry,
                                                     const QString& progId);

}  // namespace dayplate
