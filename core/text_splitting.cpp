#include "core/text_splitting.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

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

// Where the next character at or after pos (a character boundary) is the separator;
// text.size() when there is none.
std::size_t NextSeparator(std::string_view text, std::size_t pos, std::string_view separator) {
  if (separator.size() == 1 && static_cast<unsigned char>(separator[0]) < 0x80) {
    // A one-byte separator such as "," (the data files' fields): jump to its next byte. That
    // byte is a character of its own unless one of the three bytes before it leads a
    // character of several bytes; then the characters are walked one by one.
    const void* found = std::memchr(text.data() + pos, separator[0], text.size() - pos);
    if (found == nullptr) return text.size();
    const std::size_t at = static_cast<std::size_t>(static_cast<const char*>(found) - text.data());
    bool plain = true;
    for (std::size_t k = at - std::min<std::size_t>(at - pos, 3); k < at; ++k) {
      if (static_cast<unsigned char>(text[k]) >= 0xC0) plain = false;
    }
    if (plain) return at;
  }
  for (std::size_t at = pos; at < text.size();) {
    const std::size_t length = std::min(CharacterLength(static_cast<unsigned char>(text[at])), text.size() - at);
    if (text.substr(at, length) == separator) return at;
    at += length;
  }
  return text.size();
}

// A new split forgets what the last one left: only the first places of a text array (its
// later ones keep what earlier splits left there), every field of a view array.
template <int Count>
void ClearForSplit(BoundedArray<std::string, Count>& pieces) {
  pieces.FillRange(0, kLastClearedPiece, std::string());
}
void ClearForSplit(SplitItemViews& fields) { fields.Clear(); }

// The one splitting rule, for pieces kept as texts or as views of the text. A piece runs
// from just after the separator that ended the one before it (or from the start) to the
// separator that ends it, trimmed: a separator that ends no piece stays inside the next.
template <typename Pieces>
int Split(std::string_view text, std::string_view separator, Pieces& pieces, bool insideToken) {
  using Piece = std::decay_t<decltype(pieces[0])>;
  ClearForSplit(pieces);
  if (separator.empty()) return -1;

  int piece = 0;
  std::size_t pieceStart = 0;
  for (std::size_t pos = 0; pos < text.size();) {
    const std::size_t at = NextSeparator(text, pos, separator);
    if (at == text.size()) break;
    if (at > pos) insideToken = true;  // the characters before it are no separators
    if (insideToken) {
      if (!pieces.Set(piece, Piece(TrimBlanks(text.substr(pieceStart, at - pieceStart))))) return kSplitOverflow;
      pieceStart = at + separator.size();
      insideToken = false;
      ++piece;
    }
    pos = at + separator.size();
  }
  const std::string_view last = TrimBlanks(text.substr(pieceStart));
  if (!pieces.Set(piece, Piece(last))) return kSplitOverflow;
  return last.empty() ? piece - 1 : piece;
}

}  // namespace

bool SplitItemViews::Set(long long index, std::string_view text) {
  if (index < 0 || index >= kCount) return false;
  for (; set_ < index; ++set_) fields_[static_cast<std::size_t>(set_)] = {nullptr, 0};
  fields_[static_cast<std::size_t>(index)] = {text.data(), text.size()};
  if (set_ <= index) set_ = static_cast<int>(index) + 1;
  return true;
}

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
