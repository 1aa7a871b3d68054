#include "datepicker/registry/registry_lines.h"

#include <QByteArrayView>
#include <algorithm>
#include <vector>

namespace dayplate {

namespace {

// One line of the text, seen in place: its bytes up to and including its LF (none on a
// last line without one). Lines are views, so a large registry is not copied line by line.
struct RawLine {
  QByteArrayView bytes;

  bool HasLineFeed() const { return bytes.endsWith('\n'); }
  // The line without its LF and the one CR before it.
  QByteArrayView Content() const {
    QByteArrayView content = bytes;
    if (content.endsWith('\n')) {
      content.chop(1);
      if (content.endsWith('\r')) content.chop(1);
    }
    return content;
  }
  // What follows the content: "\n", "\r\n" or nothing.
  QByteArrayView Ending() const { return bytes.sliced(Content().size()); }
  // The key of a record line; nothing for a comment or a line without "key=".
  std::optional<QByteArrayView> Key() const {
    const QByteArrayView content = Content();
    const qsizetype equals = content.indexOf('=');
    if (content.startsWith('#') || equals <= 0) return std::nullopt;
    return content.first(equals);
  }
  QByteArrayView Value() const {
    const QByteArrayView content = Content();
    return content.sliced(content.indexOf('=') + 1);
  }
  bool HasKey(QByteArrayView key) const {
    const std::optional<QByteArrayView> own = Key();
    return own && *own == key;
  }
};

std::vector<RawLine> SplitLines(QByteArrayView text) {
  std::vector<RawLine> lines;
  qsizetype start = 0;
  while (start < text.size()) {
    const qsizetype feed = text.indexOf('\n', start);
    const qsizetype end = feed < 0 ? text.size() : feed + 1;
    lines.push_back(RawLine{text.sliced(start, end - start)});
    start = end;
  }
  return lines;
}

bool HasLineEnd(const QByteArray& bytes) { return bytes.contains('\n') || bytes.contains('\r'); }

}  // namespace

QByteArray RegistryFileHeader() {
  return QByteArrayLiteral("# In-process controls registered for this user: key=value, one a line.");
}

RecordFault FaultOf(const RegistryRecord& record) {
  const auto& [key, value] = record;
  if (key.isEmpty()) return RecordFault::kEmptyKey;
  if (HasLineEnd(key)) return RecordFault::kKeyWithLineEnd;
  if (key.contains('=')) return RecordFault::kKeyWithEquals;
  if (key.startsWith('#')) return RecordFault::kKeyLikeAComment;
  if (HasLineEnd(value)) return RecordFault::kValueWithLineEnd;
  return RecordFault::kNone;
}

std::optional<QByteArray> RegistryValue(const QByteArray& text, const QByteArray& key) {
  for (const RawLine& line : SplitLines(text)) {
    if (line.HasKey(key)) return line.Value().toByteArray();
  }
  return std::nullopt;
}

QByteArray WithRegistryRecords(const QByteArray& text, const QList<RegistryRecord>& records) {
  const QByteArray header = RegistryFileHeader() + '\n';
  std::vector<RawLine> lines = SplitLines(text.isEmpty() ? QByteArrayView(header) : QByteArrayView(text));
  // Each line is written as it was unless a record replaces it; records whose key no line
  // holds are appended in their order.
  std::vector<const RegistryRecord*> replacing(lines.size(), nullptr);
  QList<const RegistryRecord*> appended;
  for (const RegistryRecord& record : records) {
    const auto found = std::find_if(lines.begin(), lines.end(),
                                    [&record](const RawLine& line) { return line.HasKey(record.first); });
    if (found != lines.end()) {
      replacing[static_cast<std::size_t>(found - lines.begin())] = &record;
      continue;
    }
    // A key given twice is written once, with its last value.
    const auto earlier = std::find_if(appended.begin(), appended.end(),
                                      [&record](const RegistryRecord* other) { return other->first == record.first; });
    if (earlier != appended.end()) {
      *earlier = &record;
    } else {
      appended.append(&record);
    }
  }

  QByteArray result;
  result.reserve(text.size() + 256);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (replacing[i] == nullptr) {
      result += lines[i].bytes;
    } else {
      result += replacing[i]->first + '=' + replacing[i]->second;
      result += lines[i].Ending();
    }
  }
  // A last line without its LF gets one, so that a new record starts a line.
  if (!appended.isEmpty() && !result.endsWith('\n')) result += '\n';
  for (const RegistryRecord* record : appended) result += record->first + '=' + record->second + '\n';
  return result;
}

std::optional<QByteArray> WithoutRegistryRecords(const QByteArray& text, const QList<QByteArray>& keys) {
  QByteArray result;
  result.reserve(text.size());
  bool removed = false;
  for (const RawLine& line : SplitLines(text)) {
    const std::optional<QByteArrayView> key = line.Key();
    if (key && std::any_of(keys.begin(), keys.end(), [&key](const QByteArray& k) { return *key == k; })) {
      removed = true;
    } else {
      result += line.bytes;
    }
  }
  if (!removed) return std::nullopt;
  return result;
}

}  // namespace dayplate
