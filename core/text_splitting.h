#pragma once
// Splitting a path into its pieces and a data-file line into its fields. The pieces land in
// a text array the caller owns (the program's gPathPieces and gSplitItems, one per reader);
// a text that needs more pieces than the array holds never writes past it and reports
// kSplitOverflow.

#include <string>
#include <string_view>

#include "core/bounded_array.h"

namespace umbrane {

using PathPieces = BoundedArray<std::string, 31>;  // gPathPieces, pieces 0..30
using SplitItems = BoundedArray<std::string, 51>;  // gSplitItems, fields 0..50

// The same fields as views of the line they were split from, valid while its text lives.
// The readers of data files split every line; neither copying each field nor clearing all
// 51 places may cost them more than reading it. Only the places a split set hold a field:
// any other reads empty, as in SplitItems.
class SplitItemViews {
 public:
  static constexpr int kCount = SplitItems::kCount;

  std::string_view operator[](long long index) const {
    if (index < 0 || index >= set_) return {};
    const Field& field = fields_[static_cast<std::size_t>(index)];
    return {field.data, field.size};
  }
  // False, and nothing set, for an index outside 0..50; places skipped on the way are empty.
  bool Set(long long index, std::string_view text);
  void Clear() { set_ = 0; }

 private:
  struct Field {
    const char* data;
    std::size_t size;
  };
  Field fields_[kCount];  // places 0 .. set_ - 1 are set
  int set_ = 0;
};

// Result of a split whose text has more pieces than the array holds. The pieces stored
// before the overflow stay; the caller treats the text as unreadable.
inline constexpr int kSplitOverflow = -2;

// Splits on a one-character separator (a path on "\" or "."). Elements 0..10 are emptied
// first; higher elements keep what earlier calls left. A run of separators counts as one
// break, the extra separators staying at the front of the next piece; pieces are trimmed of
// blanks. Returns the index of the last piece, one less when that piece is empty, -1 for an
// empty separator or text, or kSplitOverflow.
int SplitText(std::string_view text, std::string_view separator, PathPieces& pieces);

// As SplitText, except that a separator at the very start yields an empty first field and
// a blank between two separators makes an empty field (",5, 30.0" gives "", "5", "30.0").
int SplitDataLine(std::string_view text, std::string_view separator, SplitItems& items);
int SplitDataLine(std::string_view text, std::string_view separator, SplitItemViews& items);

}  // namespace umbrane
