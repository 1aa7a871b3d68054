// The per-user control registry's file as another program may have left it, read and
// changed through the file itself: its reader (a whole read, refused for anything but a
// regular file of at most the largest registry size) and its writer (the checked save,
// under the registry's lock). The files live in a scratch folder of this target's own, made
// once and removed at exit; the registry is named by its path, so no user folder is used.
//
// The input's first byte chooses, in its low four bits, what stands at the registry's place
// (nothing, a file of the text, that text grown to the largest registry, one byte past it,
// or a folder), in the next the change (set or remove records) and in the two above the
// number of records (0 to 3). Each record follows as a length byte and its key, then, for a
// set, a length byte and its value; the rest is the text. Invariants: the reader gives the
// file's bytes, or refuses it with one line; a change the registry refuses leaves it byte
// for byte; a change made reads back as the edit of the line functions on the old bytes,
// with each value set and each key removed; nothing but the registry and its lock is left
// beside it.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "datepicker/registry/control_registry.h"
#include "fuzz_check.h"

namespace {

using namespace dayplate;

// What stands at the registry's place before the change. A plain file of the input's text
// is the common case, so it takes most of the first byte's values; the two of a registry's
// largest size take one each, as each costs a megabyte written and flushed.
enum class Place { kNothing, kFile, kFullFile, kOversizedFile, kFolder };
constexpr Place kPlaces[] = {
    Place::kNothing, Place::kFile, Place::kFile, Place::kFile, Place::kFile, Place::kFullFile,
    Place::kOversizedFile, Place::kFolder, Place::kFile, Place::kFile, Place::kFile, Place::kFile,
    Place::kFile, Place::kFile, Place::kFile, Place::kNothing,
};

// The scratch folder, made at the first input and removed when the target exits; an input
// that breaks an invariant ends it at once and leaves the folder as that input left it, to
// be looked at.
const QString& ScratchFolder() {
  static const QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/dayplate-registry-fuzz-XXXXXX"));
  if (!folder.isValid()) {
    std::fprintf(stderr, "no scratch folder: %s\n", qPrintable(folder.errorString()));
    std::abort();
  }
  static const QString path = folder.path();
  return path;
}

// The input read front to back; a field cut by the input's end is as long as what is left.
class InputReader {
 public:
  InputReader(const std::uint8_t* data, std::size_t size)
      : bytes_(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)) {}
  std::uint8_t Byte() { return at_ < bytes_.size() ? static_cast<std::uint8_t>(bytes_[at_++]) : 0; }
  QByteArray Field() {
    const qsizetype length = Byte();
    const QByteArray field = bytes_.mid(at_, length);
    at_ += field.size();
    return field;
  }
  QByteArray Rest() { return bytes_.mid(at_); }

 private:
  QByteArray bytes_;
  qsizetype at_ = 0;
};

// The text grown to `size` bytes by a comment line in front, which no edit reads as a
// record; the text as it is when it is already that long.
QByteArray GrownTo(const QByteArray& text, qsizetype size) {
  const qsizetype filler = size - text.size() - 2;
  if (filler < 0) return text;
  return '#' + QByteArray(filler, 'x') + '\n' + text;
}

bool WriteFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush();
}

// Puts `place` at the registry's path; the bytes a reader must get, or nothing when it must
// refuse them.
std::optional<QByteArray> SetUp(Place place, const QString& path, const QByteArray& text) {
  const QString folder = QFileInfo(path).absolutePath();
  QDir(folder).removeRecursively();
  if (place == Place::kNothing) return QByteArray();
  UMBRANE_FUZZ_CHECK(QDir().mkpath(folder));
  switch (place) {
    case Place::kFolder:
      UMBRANE_FUZZ_CHECK(QDir().mkdir(path));
      return std::nullopt;
    case Place::kOversizedFile:
      UMBRANE_FUZZ_CHECK(WriteFile(path, GrownTo(text, kMaxRegistryBytes + 1)));
      return std::nullopt;
    case Place::kFullFile: {
      const QByteArray full = GrownTo(text, kMaxRegistryBytes);
      UMBRANE_FUZZ_CHECK(WriteFile(path, full));
      return full;
    }
    default:
      UMBRANE_FUZZ_CHECK(WriteFile(path, text));
      return text;
  }
}

// What stands at the registry's path now: the file's bytes, or a mark for anything else.
QByteArray PlaceNow(const QString& path) {
  const QFileInfo info(path);
  if (!info.exists()) return QByteArrayLiteral("<nothing>");
  if (info.isDir()) return QByteArrayLiteral("<folder of ") + QByteArray::number(QDir(path).count()) + '>';
  QFile file(path);
  UMBRANE_FUZZ_CHECK(file.open(QIODevice::ReadOnly));
  return file.readAll();
}

void CheckOneLine(const QString& failure) {
  UMBRANE_FUZZ_CHECK(!failure.isEmpty());
  UMBRANE_FUZZ_CHECK(!failure.contains('\n') && !failure.contains('\r'));
}

// Nothing but the registry and its lock beside it: no temporary file of a save is left.
void CheckNothingLeftBeside(const QString& path) {
  const QFileInfo registry(path);
  const QStringList entries =
      QDir(registry.absolutePath()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
  for (const QString& entry : entries) {
    UMBRANE_FUZZ_CHECK(entry == registry.fileName() || entry == registry.fileName() + QStringLiteral(".lock"));
  }
}

// The value each key is set to: a key given twice takes its last.
std::optional<QByteArray> LastValueOf(const QList<RegistryRecord>& records, const QByteArray& key) {
  std::optional<QByteArray> value;
  for (const RegistryRecord& record : records) {
    if (record.first == key) value = record.second;
  }
  return value;
}

void CheckSet(const ControlRegistryFile& registry, const std::optional<QByteArray>& old,
              const QList<RegistryRecord>& records) {
  bool writable = true;
  for (const RegistryRecord& record : records) writable = writable && FaultOf(record) == RecordFault::kNone;
  const std::optional<QByteArray> expected =
      old && writable ? std::optional<QByteArray>(WithRegistryRecords(*old, records)) : std::nullopt;
  const bool accepted = expected && expected->size() <= kMaxRegistryBytes;
  const QByteArray before = PlaceNow(registry.Path());

  QString failure;
  const bool set = registry.SetRecords(records, &failure);
  UMBRANE_FUZZ_CHECK(set == accepted);
  if (!set) {
    CheckOneLine(failure);
    UMBRANE_FUZZ_CHECK(PlaceNow(registry.Path()) == before);
    return;
  }
  const std::optional<QByteArray> after = registry.Content(nullptr);
  UMBRANE_FUZZ_CHECK(after && *after == *expected);
  for (const RegistryRecord& record : records) {
    UMBRANE_FUZZ_CHECK(registry.Value(record.first) == LastValueOf(records, record.first));
  }
}

void CheckRemove(const ControlRegistryFile& registry, Place place, const std::optional<QByteArray>& old,
                 const QList<QByteArray>& keys) {
  const QByteArray before = PlaceNow(registry.Path());
  QString failure;
  const bool removed = registry.RemoveRecords(keys, &failure);
  // Nothing to remove from is no failure, and makes nothing.
  UMBRANE_FUZZ_CHECK(removed == old.has_value());
  if (!removed) CheckOneLine(failure);
  if (!removed || place == Place::kNothing) {
    UMBRANE_FUZZ_CHECK(PlaceNow(registry.Path()) == before);
    return;
  }
  const std::optional<QByteArray> after = registry.Content(nullptr);
  UMBRANE_FUZZ_CHECK(after && *after == WithoutRegistryRecords(*old, keys).value_or(*old));
  for (const QByteArray& key : keys) UMBRANE_FUZZ_CHECK(!registry.Value(key).has_value());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  InputReader input(data, size);
  const std::uint8_t choice = input.Byte();
  const Place place = kPlaces[choice % std::size(kPlaces)];
  const bool removing = ((choice >> 4) & 1) != 0;
  const int recordCount = (choice >> 5) & 3;
  QList<RegistryRecord> records;
  QList<QByteArray> keys;
  for (int i = 0; i < recordCount; ++i) {
    const QByteArray key = input.Field();
    keys.append(key);
    if (!removing) records.append({key, input.Field()});
  }
  const QByteArray text = input.Rest();

  const ControlRegistryFile registry(ScratchFolder() + QStringLiteral("/inproc-controls/registry.txt"));
  const std::optional<QByteArray> old = SetUp(place, registry.Path(), text);

  QString failure;
  const std::optional<QByteArray> read = registry.Content(&failure);
  UMBRANE_FUZZ_CHECK(read == old);
  if (!read) CheckOneLine(failure);

  if (removing) {
    CheckRemove(registry, place, old, keys);
  } else {
    CheckSet(registry, old, records);
  }
  CheckNothingLeftBeside(registry.Path());
  return 0;
}
