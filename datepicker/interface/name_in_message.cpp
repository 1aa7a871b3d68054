#include "datepicker/interface/name_in_message.h"

#include <QFile>

namespace dayplate {

namespace {

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The length of the valid UTF-8 sequence that starts at `at`, or 0 when none starts there
// (a stray continuation byte, an overlong form, a surrogate, a code point past U+10FFFF or
// a sequence cut short).
int Utf8SequenceLength(const QByteArray& bytes, qsizetype at, char32_t* codePoint) {
  const auto byteAt = [&](qsizetype i) { return static_cast<unsigned char>(bytes[i]); };
  const unsigned char lead = byteAt(at);
  int length = 0;
  char32_t value = 0;
  char32_t smallest = 0;
  if (lead < 0x80) {
    *codePoint = lead;
    return 1;
  }
  if ((lead & 0xE0) == 0xC0) {
    length = 2;
    value = lead & 0x1F;
    smallest = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3;
    value = lead & 0x0F;
    smallest = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4;
    value = lead & 0x07;
    smallest = 0x10000;
  } else {
    return 0;
  }
  if (at + length > bytes.size()) return 0;
  for (int i = 1; i < length; ++i) {
    if (!IsContinuation(byteAt(at + i))) return 0;
    value = (value << 6) | (byteAt(at + i) & 0x3F);
  }
  if (value < smallest || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return 0;
  *codePoint = value;
  return length;
}

bool IsControl(char32_t codePoint) { return codePoint < 0x20 || (codePoint >= 0x7F && codePoint <= 0x9F); }

QByteArray HexEscape(unsigned char byte) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  return QByteArray("\\x") + kDigits[byte >> 4] + kDigits[byte & 0x0F];
}

// "\n", "\t", "\r" for the three controls everyone reads at sight; every other control
// by its bytes.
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
    const int length = Utf8SequenceLength(name, at, &codePoint);
    if (length == 0) {
      // A byte that starts no valid sequence; the next one is looked at afresh.
      text += HexEscape(static_cast<unsigned char>(name[at]));
      ++at;
      continue;
    }
    const QByteArray sequence = name.mid(at, length);
    if (IsControl(codePoint)) {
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

}  // namespace dayplate
