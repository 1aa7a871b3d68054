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

// The one splitting rule, for pieces kept as texts or as views of the text. A piece runs
// from just after the separator that ended the one before it (or from the start) to the
// separator that ends it, trimmed: a separator that ends no piece stays inside the next.
template <typename Piece, int Count>
int Split(std::string_view text, std::string_view separator, BoundedArray<Piece, Count>& pieces,
          bool insideToken) {
  pieces.FillRange(0, kLastClearedPiece, Piece());
  if (separator.empty()) return -1;

  int piece = 0;
  std::size_t pieceStart = 0;
  for (std::size_t pos = 0; pos < text.size();) {
    const std::size_t length = std::min(CharacterLength(static_cast<unsigned char>(text[pos])), text.size() - pos);
    if (text.substr(pos, length) != separator) {
      insideToken = true;
    } else if (insideToken) {
      if (!pieces.Set(piece, Piece(TrimBlanks(text.substr(pieceStart, pos - pieceStart))))) return kSplitOverflow;
      pieceStart = pos + length;
      insideToken = false;
      ++piece;
    }
    pos += length;
  }
  const std::string_view last = TrimBlanks(text.substr(pieceStart));
  if (!pieces.Set(piece, Piece(last))) return kSplitOverflow;
  return last.empty() ? piece - 1 : piece;
}

}  // namespace

int SplitText(std::string_view text, std::string_view separator, PathPieces& pieces) {
  return Split(text, separator, pieces, false);
}

int SplitDataLine(std::string_view text, std::string_view separator, SplitItems& items) {
  return Split(text, separator, items, true);
}

int SplitDataLine(std::string_view text, std::string_view separator, SplitItemViews& items) {
  return Split(text, separator, items, true);
}

}  // namespace umbrane
