/*
 * Decodes one UTF-8 character by hand: the lead byte picks the length and the smallest code point
 * that length may carry, then each continuation byte adds six bits. Cutting only looks for
 * continuation bytes and decodes nothing.
 */
#include "messagetext/utf8.h"

#include <algorithm>

namespace messagetext {

int Utf8CharacterLength(const QByteArray& bytes, qsizetype at, char32_t* codePoint) {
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
    if (!IsUtf8Continuation(bytes[at + i])) return 0;
    value = (value << 6) | (byteAt(at + i) & 0x3F);
  }
  // For example, C0 AF gives 0x2F, below the two-byte minimum of 0x80, so it is refused as
  // overlong.
  if (value < smallest || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return 0;
  *codePoint = value;
  return length;
}

QByteArray CutAtCharacter(const QByteArray& text, qsizetype length) {
  qsizetype cut = std::max<qsizetype>(length, 0);
  if (cut >= text.size()) return text;
  // A character is at most four bytes: at most three to give back.
  for (int back = 0; back < 3 && cut > 0 && IsUtf8Continuation(text[cut]); ++back) --cut;
  // With E6 97 A5 and length 2, the cut moves back to 0 and the result is empty.
  return text.left(cut);
}

}  // namespace messagetext
