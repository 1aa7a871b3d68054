#include "core/text_splitting.h"

#include <algorithm>

#include "core/blank_trim.h"

namespace umbrane {
namespace {

constexpr int kLastClearedPiece = 10;

// Byte length of the UTF-8 character starting with this byte, so that a separator such as
// "、" is compared as one character.
std::size_t CharacterLength(unsigned char lead) {
  if (lead >= 0xF0) return 4;
  if (lead >= 0xE0) return 3;
  if (lead >= 0xC0) return 2;
  return 1;
}

template <int Count>
int Split(std::string_view text, std::string_view separator, BoundedArray<std::string, Count>& pieces,
          bool insideToken) {
  pieces.FillRange(0, kLastClearedPiece, std::string());
  if (separator.empty()) return -1;

  std::string accumulator;
  int piece = 0;
  for (std::size_t pos = 0; pos < text.size();) {
    const std::size_t length = std::min(CharacterLength(static_cast<unsigned char>(text[pos])), text.size() - pos);
    const std::string_view character = text.substr(pos, length);
    pos += length;
    if (character != separator) {
      accumulator += character;
      insideToken = true;
    } else if (insideToken) {
      if (!pieces.Set(piece, std::string(TrimBlanks(accumulator)))) return kSplitOverflow;
      accumulator = " ";
      insideToken = false;
      ++piece;
    } else {
      accumulator += character;
    }
  }
  const std::string last(TrimBlanks(accumulator));
  if (!pieces.Set(piece, last)) return kSplitOverflow;
  return last.empty() ? piece - 1 : piece;
}

}  // namespace

int SplitText(std::string_view text, std::string_view separator, PathPieces& pieces) {
  return Split(text, separator, pieces, false);
}

int SplitDataLine(std::string_view text, std::string_view separator, SplitItems& items) {
  return Split(text, separator, items, true);
}

}  // namespace umbrane
