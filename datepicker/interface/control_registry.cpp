/*
 * Stores which library serves which control class, as key=value lines in one text file. SetRecords
 * and RemoveRecords each hand EditFile a function that changes a list of lines; EditFile runs it
 * between ReadLines and WriteLines while it holds the lock. Value takes no lock, since the file is
 * replaced whole, and reads it afresh on each call. RecordsOf spreads a registration over four
 * records, and FindRegisteredClass follows them back from program identifier to class id to
 * library path, with both sides building their keys through the same helpers.
 */
#include "datepicker/interface/control_registry.h"

#include <QDir>
#include <algorithm>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSaveFile>
#include <QStandardPaths>
#include <QUuid>
#include <cstring>

namespace dayplate {

QString GuidToText(const InprocGuid& guid) {
  const QUuid uuid(guid.data1, guid.data2, guid.data3, guid.data4[0], guid.data4[1],
                   guid.data4[2], guid.data4[3], guid.data4[4], guid.data4[5], guid.data4[6],
                   guid.data4[7]);
  // Qt gives the hex digits in lower case. This text becomes part of registry keys, which are
  // compared case-sensitively, so one fixed spelling is needed.
  return uuid.toString(QUuid::WithBraces).toUpper();
}

std::optional<InprocGuid> GuidFromText(const QString& text) {
  const QUuid uuid = QUuid::fromString(text);
  // Qt returns the null UUID for text it cannot parse, so an id of all zeros counts as malformed
  // too.
  if (uuid.isNull()) return std::nullopt;
  InprocGuid guid{};
  guid.data1 = uuid.data1;
  guid.data2 = uuid.data2;
  guid.data3 = uuid.data3;
  std::memcpy(guid.data4, uuid.data4, sizeof guid.data4);
  return guid;
}

bool SameGuid(const InprocGuid& a, const InprocGuid& b) {
  return a.data1 == b.data1 && a.data2 == b.data2 && a.data3 == b.data3 &&
         std::memcmp(a.data4, b.data4, sizeof a.data4) == 0;
}

namespace {

const QString kFileHeader =
    QStringLiteral("# In-process controls registered for this user: key=value, one a line.");

// One line of the file: a record, or a line kept verbatim (the header, a comment).
struct Line {
  QString text;
  QString key;  // empty for a kept line
  QString value;
};

// A file that cannot be opened gives the same empty list as an empty one, so a first registration
// needs no case of its own.
QList<Line> ReadLines(const QString& path) {
  QList<Line> lines;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return lines;
  const QString content = QString::fromUtf8(file.readAll());
  for (QString text : content.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
    if (text.endsWith(QLatin1Char('\r'))) text.chop(1);
    Line line{text, {}, {}};
    const qsizetype equals = text.indexOf(QLatin1Char('='));
    // Splits at the first equals sign, so a value may hold more of them: "k=/opt/a=b.so" gives the
    // value "/opt/a=b.so". A line that starts with "=" has no key and is kept as plain text.
    if (!text.startsWith(QLatin1Char('#')) && equals > 0) {
      line.key = text.left(equals);
      line.value = text.mid(equals + 1);
    }
    lines.append(line);
  }
  return lines;
}

bool WriteLines(const QString& path, const QList<Line>& lines, QString* failure) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) {
    *failure = file.errorString();
    return false;
  }
  QByteArray content;
  for (const Line& line : lines) content += line.text.toUtf8() + '\n';
  // The old file stays in place until commit renames the temporary one over it. A short write
  // skips the commit, and the temporary file is then discarded.
  if (file.write(content) != content.size() || !file.commit()) {
    *failure = file.errorString();
    return false;
  }
  return true;
}

// Runs one read-edit-write of the file while holding its lock file, so two programs
// registering at once do not lose each other's records.
template <typename Edit>
bool EditFile(const QString& path, Edit edit, QString* failure) {
  QString ignored;
  // From here on failure can be written through without a null check, here and in WriteLines.
  if (failure == nullptr) failure = &ignored;
  // Must come before the lock, because the lock file lies in the same folder as the registry.
  if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
    *failure = QStringLiteral("cannot create the folder of %1").arg(path);
    return false;
  }
  QLockFile lock(path + QStringLiteral(".lock"));
  // Waits up to ten seconds for another holder. The lock is released when this function returns,
  // so after the write.
  if (!lock.tryLock(10000)) {
    *failure = QStringLiteral("%1 is locked by another program").arg(path);
    return false;
  }
  // Read only once the lock is held; an earlier read could miss a change that the write would then
  // undo.
  QList<Line> lines = ReadLines(path);
  if (lines.isEmpty()) lines.append(Line{kFileHeader, {}, {}});
  if (!edit(lines)) return true;  // nothing changed: leave the file alone
  return WriteLines(path, lines, failure);
}

// A line break inside a key or value would end the record early and make the rest a line of its
// own.
bool IsWritable(const QString& text) {
  return !text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r'));
}

}  // namespace

ControlRegistryFile::ControlRegistryFile(QString path) : path_(std::move(path)) {}

QString ControlRegistryFile::DefaultPath() {
  return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
         QStringLiteral("/inproc-controls/registry.txt");
}

bool ControlRegistryFile::SetRecords(const QList<RegistryRecord>& records,
                                     QString* failure) const {
  // All records are checked before the file is touched, so one bad record means none are written.
  // A key "a=b" with value "c" would read back as key "a" with value "b=c".
  for (const auto& [key, value] : records) {
    if (key.isEmpty() || key.contains(QLatin1Char('=')) || !IsWritable(key) ||
        !IsWritable(value)) {
      if (failure) *failure = QStringLiteral("a record cannot be written: %1").arg(key);
      return false;
    }
  }
  return EditFile(
      path_,
      [&records](QList<Line>& lines) {
        for (const auto& [key, value] : records) {
          const QString text = key + QLatin1Char('=') + value;
          // Kept lines have an empty key and record keys are never empty, so the header and
          // comments cannot match. If a key occurs twice in records, the later value replaces the
          // earlier.
          auto found = std::find_if(lines.begin(), lines.end(),
                                    [&key](const Line& line) { return line.key == key; });
          if (found != lines.end()) {
            *found = Line{text, key, value};
          } else {
            lines.append(Line{text, key, value});
          }
        }
        return true;
      },
      failure);
}

bool ControlRegistryFile::RemoveRecords(const QStringList& keys, QString* failure) const {
  // With no file there is nothing to remove, and returning here avoids creating the folder and a
  // lock file.
  if (!QFileInfo::exists(path_)) return true;
  return EditFile(
      path_,
      [&keys](QList<Line>& lines) {
        const qsizetype removed = lines.removeIf(
            [&keys](const Line& line) { return !line.key.isEmpty() && keys.contains(line.key); });
        return removed > 0;
      },
      failure);
}

// An absent key gives nullopt, while a record with an empty value, such as the Control one, gives
// an empty string.
std::optional<QString> ControlRegistryFile::Value(const QString& key) const {
  for (const Line& line : ReadLines(path_)) {
    if (line.key == key) return line.value;
  }
  return std::nullopt;
}

namespace {

QString ProgIdKey(const QString& progId) { return progId + QStringLiteral("\\CLSID"); }
QString ClassKey(const InprocGuid& classId) {
  return QStringLiteral("CLSID\\") + GuidToText(classId);
}
QString LibraryKey(const InprocGuid& classId) {
  return ClassKey(classId) + QStringLiteral("\\InprocServer32");
}

}  // namespace

QList<RegistryRecord> RecordsOf(const ClassRegistration& registration) {
  const QString classKey = ClassKey(registration.classId);
  return {
      {ProgIdKey(registration.progId), GuidToText(registration.classId)},
      {classKey + QStringLiteral("\\ProgID"), registration.progId},
      {LibraryKey(registration.classId), registration.libraryPath},
      {classKey + QStringLiteral("\\Control"), QString()},
  };
}

// Takes the keys from RecordsOf, so that unregistering covers exactly what registering wrote. The
// library path affects only a value and can be left empty.
QStringList KeysOf(const QString& progId, const InprocGuid& classId) {
  QStringList keys;
  for (const auto& record : RecordsOf({progId, classId, QString()})) keys.append(record.first);
  return keys;
}

std::optional<ClassRegistration> FindRegisteredClass(const ControlRegistryFile& registry,
                                                     const QString& progId) {
  const std::optional<QString> classText = registry.Value(ProgIdKey(progId));
  if (!classText) return std::nullopt;
  const std::optional<InprocGuid> classId = GuidFromText(*classText);
  if (!classId) return std::nullopt;
  const std::optional<QString> libraryPath = registry.Value(LibraryKey(*classId));
  // An empty path names no library, so it is treated like a missing record.
  if (!libraryPath || libraryPath->isEmpty()) return std::nullopt;
  return ClassRegistration{progId, *classId, *libraryPath};
}

}  // namespace dayplate
