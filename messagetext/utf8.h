// The one reading of UTF-8 that every file name goes through: where a character starts and
// ends, and which byte sequences are no character at all.
#pragma once

#include <QByteArray>

namespace messagetext {

// True for a byte that continues a character rather than starting one.
inline bool IsUtf8Continuation(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

// The length of the valid UTF-8 character that starts at `at`, with its code point, or 0
// when none starts there: a stray continuation byte, an overlong form, a surrogate, a code
// point past U+10FFFF or a character cut short.
int Utf8CharacterLength(const QByteArray& bytes, qsizetype at, char32_t* codePoint);

// The first `length` bytes of the text or fewer, never ending inside a character, so that a
// name that was text is still text when cut.
QByteArray CutAtCharacter(const QByteArray& text, qsizetype length);

}  // namespace messagetext
