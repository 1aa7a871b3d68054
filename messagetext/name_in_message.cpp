#include "messagetext/name_in_message.h"

#include <QFile>

#include "messagetext/utf8.h"

namespace messagetext {

namespace {

bool IsControl(char32_t codePoint) { return codePoint < 0x20 || (codePoint >= 0x7F && codePoint <= 0x9F); }

// Characters that are printable yet act on the line around them as controls do: U+2028
// and U+2029 end it, the embeddings and overrides (U+202A-U+202E) and isolates
// (U+2066-U+2069) reorder it.
bool ActsOnTheLine(char32_t codePoint) {
  return (codePoint >= 0x2028 && codePoint <= 0x202E) || (codePoint >= 0x2066 && codePoint <= 0x2069);
}

QByteArray HexEscape(unsigned char byte) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  return QByteArray("\\x") + kDigits[byte >> 4] + kDigits[byte & 0x0F];
}

// "\n", "\t", "\r" for the three controls everyone reads at sight; every other one by its
// bytes.
QByteArray EscapedControl(const QByteArray& sequence, char32_t control) {
  switch (control) {
    case '\n':
      return QByteArrayLiteral("\\n");
    case '\t':
      return QByteArrayLiteral("\\t");
    case '\r':
      return QByteArrayLiteral("\\r");
    default: {
      QByteArray escaped;
      for (const char byte : sequence) escaped += HexEscape(static_cast<unsigned char>(byte));
      return escaped;
    }
  }
}

}  // namespace

QString NameInMessage(const QByteArray& name) {
  QByteArray text;
  text.reserve(name.size());
  for (qsizetype at = 0; at < name.size();) {
    char32_t codePoint = 0;
    const int length = Utf8CharacterLength(name, at, &codePoint);
    if (length == 0) {
      // A byte that starts no valid character; the next one is looked at afresh.
      text += HexEscape(static_cast<unsigned char>(name[at]));
      ++at;
      continue;
    }
    const QByteArray sequence = name.mid(at, length);
    if (IsControl(codePoint) || ActsOnTheLine(codePoint)) {
      text += EscapedControl(sequence, codePoint);
    } else if (codePoint == '\\') {
      text += "\\\\";
    } else {
      text += sequence;
    }
    at += length;
  }
  return QString::fromUtf8(text);
}

QString NameInMessage(const QString& name) { return NameInMessage(QFile::encodeName(name)); }

}  // namespace messagetext
