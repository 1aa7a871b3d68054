/*
 * Reads and edits the registry's text purely in memory, as bytes, without touching a file.
 * SplitLines cuts the text into lines that keep their own endings, so JoinLines gives back every
 * unedited line byte for byte. WithRegistryRecords does not check what it is given; a record that
 * fails IsWritableRecord would not read back as written.
 */
#include "datepicker/interface/registry_lines.h"

#include <algorithm>

namespace dayplate {

namespace {

// One line of the text: its bytes up to and including its LF (none on a last line
// without one).
struct RawLine {
  QByteArray bytes;

  bool HasLineFeed() const { return bytes.endsWith('\n'); }
  // The line without its LF and the one CR before it.
  QByteArray Content() const {
    QByteArray content = bytes;
    if (content.endsWith('\n')) {
      content.chop(1);
      // A CR counts as part of the ending only before an LF; on a last line without one it stays
      // in the content.
      if (content.endsWith('\r')) content.chop(1);
    }
    return content;
  }
  // What follows the content: "\n", "\r\n" or nothing.
  QByteArray Ending() const { return bytes.mid(Content().size()); }
  std::optional<QByteArray> Key() const {
    const QByteArray content = Content();
    const qsizetype equals = content.indexOf('=');
    if (content.startsWith('#') || equals <= 0) return std::nullopt;
    return content.left(equals);
  }
  // Meaningful only for a line that has a Key. Without an equals sign indexOf gives -1, and the
  // whole content would come back.
  QByteArray Value() const {
    const QByteArray content = Content();
    return content.mid(content.indexOf('=') + 1);
  }
};

// Blank lines are kept: "a=1\n\nb" becomes "a=1\n", "\n" and "b". Empty text gives no lines.
QList<RawLine> SplitLines(const QByteArray& text) {
  QList<RawLine> lines;
  qsizetype start = 0;
  while (start < text.size()) {
    const qsizetype feed = text.indexOf('\n', start);
    const qsizetype end = feed < 0 ? text.size() : feed + 1;
    lines.append(RawLine{text.mid(start, end - start)});
    start = end;
  }
  return lines;
}

QByteArray JoinLines(const QList<RawLine>& lines) {
  QByteArray text;
  for (const RawLine& line : lines) text += line.bytes;
  return text;
}

bool HasLineEnd(const QByteArray& bytes) { return bytes.contains('\n') || bytes.contains('\r'); }

}  // namespace

QByteArray RegistryFileHeader() {
  return QByteArrayLiteral("# In-process controls registered for this user: key=value, one a line.");
}

bool IsWritableRecord(const RegistryRecord& record) {
  const auto& [key, value] = record;
  // A key starting with "#" would be read back as a comment and never found again.
  return !key.isEmpty() && !key.contains('=') && !key.startsWith('#') && !HasLineEnd(key) &&
         !HasLineEnd(value);
}

std::optional<QByteArray> RegistryValue(const QByteArray& text, const QByteArray& key) {
  for (const RawLine& line : SplitLines(text)) {
    // A line without a key yields nullopt, which equals no key, not even an empty one.
    if (line.Key() == key) return line.Value();
  }
  return std::nullopt;
}

QByteArray WithRegistryRecords(const QByteArray& text, const QList<RegistryRecord>& records) {
  QList<RawLine> lines = SplitLines(text);
  if (lines.isEmpty()) lines.append(RawLine{RegistryFileHeader() + '\n'});
  for (const RegistryRecord& record : records) {
    const QByteArray content = record.first + '=' + record.second;
    // The first line with the key is replaced where it stands and keeps its ending, so "k=1\r\n"
    // set to 2 becomes "k=2\r\n".
    auto found = std::find_if(lines.begin(), lines.end(),
                              [&record](const RawLine& line) { return line.Key() == record.first; });
    if (found != lines.end()) {
      *found = RawLine{content + found->Ending()};
      continue;
    }
    // A last line without its LF gets one, so that the new record starts a line.
    if (!lines.last().HasLineFeed()) lines.last().bytes += '\n';
    lines.append(RawLine{content + '\n'});
  }
  return JoinLines(lines);
}

std::optional<QByteArray> WithoutRegistryRecords(const QByteArray& text, const QList<QByteArray>& keys) {
  QList<RawLine> lines = SplitLines(text);
  const qsizetype removed = lines.removeIf([&keys](const RawLine& line) {
    const std::optional<QByteArray> key = line.Key();
    return key && keys.contains(*key);
  });
  // Nullopt tells the caller that no key matched and the text is unchanged, as distinct from a
  // result that is empty.
  if (removed == 0) return std::nullopt;
  return JoinLines(lines);
}

}  // namespace dayplate
