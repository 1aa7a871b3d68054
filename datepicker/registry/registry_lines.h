// The text of the per-user control registry as bytes: "key=value" records, one a line,
// with comment lines ("#...") and any other line kept as it is. Library paths are byte
// strings on Linux and other programs may keep records in any encoding, so nothing here
// decodes the text: a line the edit does not touch comes back byte for byte, its line end
// (LF, CR LF, CR CR LF, none at the end of the file) included.
#pragma once

#include <QByteArray>
#include <QList>
#include <optional>
#include <utility>

namespace dayplate {

using RegistryRecord = std::pair<QByteArray, QByteArray>;  // key, value

// The first line of a registry file that did not exist yet.
QByteArray RegistryFileHeader();

// What keeps a record from being written as one line that reads back as the same key and
// value, the first found; kNone for a record that can be.
enum class RecordFault {
  kNone,
  kEmptyKey,
  kKeyWithEquals,      // the "=" would end the key early
  kKeyLikeAComment,    // a line starting with "#" is a comment
  kKeyWithLineEnd,
  kValueWithLineEnd,   // a library path holding a line break, say
};
RecordFault FaultOf(const RegistryRecord& record);

// The value of the first record with this key; a CR before the line's LF is not part of it.
std::optional<QByteArray> RegistryValue(const QByteArray& text, const QByteArray& key);

// The text with each record set: the first line of its key replaced in place (keeping that
// line's end), or a line appended. An empty text gets the header line first.
QByteArray WithRegistryRecords(const QByteArray& text, const QList<RegistryRecord>& records);

// The text without the records of these keys; nothing when none was there.
std::optional<QByteArray> WithoutRegistryRecords(const QByteArray& text, const QList<QByteArray>& keys);

}  // namespace dayplate
