#include "datepicker/registry/control_registry.h"

#include "datepicker/registry/registry_location.h"
#include "datepicker/registry/registry_lock.h"
#include "datepicker/registry/walk_failure_reason.h"
#include "descriptors/owned_descriptor.h"
#include "messagetext/name_in_message.h"
#include "safefile/folder_walk.h"
#include "safefile/path_parts.h"
#include "safefile/save_file_atomically.h"
#include "safefile/save_target.h"

#include <QFile>
#include <QFileInfo>
#include <QUuid>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace dayplate {

QString GuidToText(const InprocGuid& guid) {
  const QUuid uuid(guid.data1, guid.data2, guid.data3, guid.data4[0], guid.data4[1],
                   guid.data4[2], guid.data4[3], guid.data4[4], guid.data4[5], guid.data4[6],
                   guid.data4[7]);
  return uuid.toString(QUuid::WithBraces).toUpper();
}

std::optional<InprocGuid> GuidFromText(const QString& text) {
  const QUuid uuid = QUuid::fromString(text);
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

OpenedRegistry OpenRegistryFile(int folder, const QByteArray& name) {
  OpenedRegistry opened;
  descriptors::OwnedDescriptor descriptor(openat(folder, name.constData(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC));
  if (!descriptor.IsOpen()) {
    if (errno == ENOENT) {
      opened.missing = true;
    } else {
      opened.failure = QString::fromLocal8Bit(std::strerror(errno));
    }
    return opened;
  }
  struct stat status {};
  if (fstat(descriptor.Get(), &status) != 0 || !S_ISREG(status.st_mode)) {
    opened.failure = QStringLiteral("not a regular file");
    return opened;
  }
  auto file = std::make_unique<QFile>();
  if (!file->open(descriptor.Get(), QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
    opened.failure = file->errorString();
    return opened;
  }
  descriptor.Release();  // the file closes it now
  opened.device = std::move(file);
  return opened;
}

namespace {

QString TooLarge() { return QStringLiteral("larger than %1 bytes").arg(kMaxRegistryBytes); }

// Every byte up to the end, or nothing when a read fails, ends before the size the device
// gave, or goes past the largest registry read.
std::optional<QByteArray> ReadWhole(QIODevice& device, QString* failure) {
  const qint64 expected = device.isSequential() ? -1 : device.size();
  if (expected > kMaxRegistryBytes) {
    *failure = TooLarge();
    return std::nullopt;
  }
  QByteArray content;
  char buffer[16 * 1024];
  for (;;) {
    const qint64 got = device.read(buffer, sizeof buffer);
    if (got < 0) {
      *failure = device.errorString().isEmpty() ? QStringLiteral("read error") : device.errorString();
      return std::nullopt;
    }
    if (got == 0) break;
    // A device that gave no size, or a file still growing, is read no further than this.
    if (content.size() + got > kMaxRegistryBytes) {
      *failure = TooLarge();
      return std::nullopt;
    }
    content.append(buffer, got);
  }
  if (content.size() < expected) {
    *failure = QStringLiteral("short read: %1 of %2 bytes").arg(QString::number(content.size()), QString::number(expected));
    return std::nullopt;
  }
  return content;
}

// What a failed change adds to its reason: the registry was not touched.
QString LeftAsIs() { return QStringLiteral("; it is left as it is"); }

// The content read for a change; when there is none, the reason adds that the file stays.
std::optional<QByteArray> ContentLeftAsIsOnFailure(std::optional<QByteArray> content, QString* failure) {
  if (!content && failure != nullptr) *failure += LeftAsIs();
  return content;
}

// The new content in the registry's place in its folder as reached, whole or not at all:
// every write is checked to the disk, so a full disk or a size limit fails the change
// instead of cutting the file. A new registry root makes in a user's folder is the user's,
// as the folder is.
bool WriteContent(const safefile::ReachedFolder& folder, const QString& path, const QByteArray& content,
                  QString* failure) {
  if (safefile::SaveFileAtomicallyIn(folder, safefile::NameOf(QFile::encodeName(path)), content, failure, nullptr,
                                     safefile::NewFileOwner::FolderOwner)) {
    return true;
  }
  *failure += LeftAsIs();
  return false;
}

QByteArray FolderOfRegistry(const QString& path) { return safefile::FolderOf(QFile::encodeName(path)); }

// The file the registry's name in its folder as reached leads to, under the rule the name
// of every save meets (safefile/save_target.h): a link of the changer's own or of root's is
// followed, into another folder too, another user's is refused before anything is opened
// through it, and the file is then opened without following a link, so one put in its place
// meanwhile is not followed either. Nothing, with why, otherwise.
std::optional<safefile::Target> RegistryTarget(const safefile::ReachedFolder& folder, const QString& path,
                                               safefile::SaveFailure* failure) {
  std::optional<safefile::ReachedFolder> own = safefile::ReachFolderFrom(folder, ".", failure);
  if (!own) return std::nullopt;
  const QByteArray bytes = QFile::encodeName(path);
  return safefile::ResolveTarget(std::move(*own), safefile::NameOf(bytes), bytes, failure);
}

// The registry's folder for a read, reached by the walk, every link on the way under its
// rule; nothing when it is not there (`missing`: it holds no registry yet) or cannot be
// reached (with why).
std::optional<safefile::ReachedFolder> FolderToRead(const QString& path, bool* missing, QString* failure) {
  safefile::SaveFailure unreached;
  std::optional<safefile::ReachedFolder> folder = safefile::ReachFolder(FolderOfRegistry(path), &unreached);
  *missing = !folder && unreached.code == ENOENT;
  if (!folder && !*missing) {
    *failure = QStringLiteral("the registry %1 cannot be read (%2)").arg(messagetext::NameInMessage(path), WhyTheWalkFailed(unreached));
  }
  return folder;
}

}  // namespace

ControlRegistryFile::ControlRegistryFile(QString path, RegistryOpener opener)
    : path_(std::move(path)), opener_(std::move(opener)) {}

std::optional<QByteArray> ControlRegistryFile::Content(QString* failure) const {
  QString ignored;
  if (failure == nullptr) failure = &ignored;
  bool missing = false;
  const std::optional<safefile::ReachedFolder> folder = FolderToRead(path_, &missing, failure);
  if (!folder) return missing ? std::optional<QByteArray>(QByteArray()) : std::nullopt;
  return ContentIn(*folder, failure);
}

std::optional<QByteArray> ControlRegistryFile::ContentIn(const safefile::ReachedFolder& folder, QString* failure) const {
  QString ignored;
  if (failure == nullptr) failure = &ignored;
  safefile::SaveFailure unresolved;
  const std::optional<safefile::Target> target = RegistryTarget(folder, path_, &unresolved);
  if (!target) {
    *failure = QStringLiteral("the registry %1 cannot be read (%2)")
                   .arg(messagetext::NameInMessage(path_), WhyTheWalkFailed(unresolved));
    return std::nullopt;
  }
  OpenedRegistry opened = opener_(target->folder.Descriptor(), target->name);
  if (opened.missing) return QByteArray();
  std::optional<QByteArray> content;
  QString reason = opened.failure;
  if (opened.device) content = ReadWhole(*opened.device, &reason);
  if (!content) *failure = QStringLiteral("the registry %1 cannot be read (%2)").arg(messagetext::NameInMessage(path_), reason);
  return content;
}

std::optional<QByteArray> ControlRegistryFile::ContentToChange(QString* failure) const {
  QString ignored;
  if (failure == nullptr) failure = &ignored;
  bool missing = false;
  const std::optional<safefile::ReachedFolder> folder = FolderToRead(path_, &missing, failure);
  if (!folder) return ContentLeftAsIsOnFailure(missing ? std::optional<QByteArray>(QByteArray()) : std::nullopt, failure);
  *failure = LockPlaceFailure(*folder, path_);
  if (!failure->isEmpty()) return std::nullopt;
  return ContentLeftAsIsOnFailure(ContentIn(*folder, failure), failure);
}

// Runs one read-edit-write of the file while holding its lock, so two programs
// registering at once do not lose each other's records. The change gives the new content,
// or nothing when the file is to stay as it is. An edit that would make the file larger
// than a registry may be is not written: every later read, this tool's own included, would
// refuse the file, and with it the edit that could shrink it again.
template <typename Change>
bool ControlRegistryFile::EditFile(Change change, QString* failure) const {
  QString ignored;
  if (failure == nullptr) failure = &ignored;
  // Resolved against the working folder, an empty path would put the registry in a folder
  // the user never named.
  if (path_.isEmpty()) {
    *failure = QStringLiteral("no registry file is named; nothing was changed");
    return false;
  }
  // Reached once, each missing folder made on the way (the user's, when root makes it in
  // the user's place), and every later step taken in the folder reached: a link put in the
  // place of one of its folders meanwhile changes nothing.
  safefile::SaveFailure unreached;
  const std::optional<safefile::ReachedFolder> folder = safefile::ReachFolder(
      FolderOfRegistry(path_), &unreached, safefile::MissingFolders::Make, safefile::NewFileOwner::FolderOwner);
  if (!folder) {
    *failure = QStringLiteral("cannot %1 the folder of %2 (%3)")
                   .arg(unreached.code > 0 ? QStringLiteral("create") : QStringLiteral("reach"),
                        messagetext::NameInMessage(path_), WhyTheWalkFailed(unreached));
    return false;
  }
  const std::optional<RegistryLock> lock = RegistryLock::Take(*folder, path_, failure);
  if (!lock) return false;
  const std::optional<QByteArray> content = ContentLeftAsIsOnFailure(ContentIn(*folder, failure), failure);
  if (!content) return false;
  const std::optional<QByteArray> edited = change(*content);
  if (!edited) return true;
  if (edited->size() > kMaxRegistryBytes) {
    *failure = QStringLiteral("the registry %1 would grow past its largest size (%2 bytes); it is left as it is")
                   .arg(messagetext::NameInMessage(path_), QString::number(kMaxRegistryBytes));
    return false;
  }
  return WriteContent(*folder, path_, *edited, failure);
}

namespace {

// A key as the registry spells it: its backslashes separate its parts, as in every registry
// of classes, and stay single; only what would break the line or act on it is escaped.
QString KeyInMessage(const QByteArray& key) {
  return messagetext::NameInMessage(key).replace(QStringLiteral("\\\\"), QStringLiteral("\\"));
}

QString WhyNotWritable(const RegistryRecord& record, RecordFault fault) {
  const QString key = KeyInMessage(record.first);
  switch (fault) {
    case RecordFault::kEmptyKey:
      return QStringLiteral("its key is empty");
    case RecordFault::kKeyWithLineEnd:
      return QStringLiteral("its key %1 holds a line break").arg(key);
    case RecordFault::kKeyWithEquals:
      return QStringLiteral("its key %1 holds \"=\", which ends a key").arg(key);
    case RecordFault::kKeyLikeAComment:
      return QStringLiteral("its key %1 starts with \"#\", which starts a comment").arg(key);
    case RecordFault::kValueWithLineEnd:
    case RecordFault::kNone:
      break;
  }
  // The value is a library's path or another name of the file system: spelt as one.
  return QStringLiteral("the value of %1 holds a line break (%2)").arg(key, messagetext::NameInMessage(record.second));
}

}  // namespace

QString ControlRegistryFile::DefaultPath() { return UserRegistryPath(nullptr).value_or(QString()); }

bool ControlRegistryFile::SetRecords(const QList<RegistryRecord>& records,
                                     QString* failure) const {
  for (const RegistryRecord& record : records) {
    const RecordFault fault = FaultOf(record);
    if (fault != RecordFault::kNone) {
      if (failure) *failure = QStringLiteral("a record cannot be written: %1").arg(WhyNotWritable(record, fault));
      return false;
    }
  }
  return EditFile(
      [&records](const QByteArray& content) -> std::optional<QByteArray> {
        return WithRegistryRecords(content, records);
      },
      failure);
}

bool ControlRegistryFile::RemoveRecords(const QList<QByteArray>& keys, QString* failure) const {
  if (!QFileInfo::exists(path_)) return true;
  return EditFile([&keys](const QByteArray& content) { return WithoutRegistryRecords(content, keys); },
                  failure);
}

std::optional<QByteArray> ControlRegistryFile::Value(const QByteArray& key) const {
  const std::optional<QByteArray> content = Content(nullptr);
  if (!content) return std::nullopt;
  return RegistryValue(*content, key);
}

namespace {

QByteArray ProgIdKey(const QString& progId) { return progId.toUtf8() + QByteArrayLiteral("\\CLSID"); }
QByteArray ClassKey(const InprocGuid& classId) {
  return QByteArrayLiteral("CLSID\\") + GuidToText(classId).toLatin1();
}
QByteArray LibraryKey(const InprocGuid& classId) {
  return ClassKey(classId) + QByteArrayLiteral("\\InprocServer32");
}

}  // namespace

QList<RegistryRecord> RecordsOf(const ClassRegistration& registration) {
  const QByteArray classKey = ClassKey(registration.classId);
  return {
      {ProgIdKey(registration.progId), GuidToText(registration.classId).toLatin1()},
      {classKey + QByteArrayLiteral("\\ProgID"), registration.progId.toUtf8()},
      {LibraryKey(registration.classId), registration.libraryPath},
      {classKey + QByteArrayLiteral("\\Control"), QByteArray()},
  };
}

QList<QByteArray> KeysOf(const QString& progId, const InprocGuid& classId) {
  QList<QByteArray> keys;
  for (const RegistryRecord& record : RecordsOf({progId, classId, QByteArray()})) keys.append(record.first);
  return keys;
}

QByteArray AbsoluteLibraryPath(const QByteArray& path) {
  if (path.startsWith('/')) return path;
  // The working folder's own bytes: a decoded QDir path would lose what is not UTF-8.
  std::vector<char> folder(4096);
  while (getcwd(folder.data(), folder.size()) == nullptr) {
    if (errno != ERANGE) return path;
    folder.resize(folder.size() * 2);
  }
  const QByteArray prefix(folder.data());
  return prefix.endsWith('/') ? prefix + path : prefix + '/' + path;
}

namespace {

// The registration a registry's text holds for a ProgID; nothing when any link is missing.
std::optional<ClassRegistration> RegistrationIn(const QByteArray& content, const QString& progId) {
  const std::optional<QByteArray> classText = RegistryValue(content, ProgIdKey(progId));
  if (!classText) return std::nullopt;
  const std::optional<InprocGuid> classId = GuidFromText(QString::fromLatin1(*classText));
  if (!classId) return std::nullopt;
  const std::optional<QByteArray> libraryPath = RegistryValue(content, LibraryKey(*classId));
  if (!libraryPath || libraryPath->isEmpty()) return std::nullopt;
  return ClassRegistration{progId, *classId, *libraryPath};
}

}  // namespace

std::optional<ClassRegistration> FindRegisteredClass(const ControlRegistryFile& registry,
                                                     const QString& progId, QString* failure) {
  QString ignored;
  if (failure == nullptr) failure = &ignored;
  const std::optional<QByteArray> content = registry.Content(failure);
  if (!content) return std::nullopt;
  const std::optional<ClassRegistration> registration = RegistrationIn(*content, progId);
  if (!registration) *failure = QStringLiteral("%1 is not registered in %2").arg(progId, messagetext::NameInMessage(registry.Path()));
  return registration;
}

}  // namespace dayplate
