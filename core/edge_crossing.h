#pragma once
// One crossing of a footprint edge with a row of the height grid, and the list that holds
// the crossings of one rasterisation. The list replaces the hidden six-column text grid the
// rasteriser used to keep: empty cells read 0, numbers compare as numbers.

#include <cstddef>
#include <vector>

namespace umbrane {

struct EdgeCrossing {
  int footprint = 0;  // building index + 1
  int column = 0;     // grid column, clamped to 0..324
  int row = 0;        // grid row, clamped to 0..270
  int direction = 0;  // 1 edge runs north, -1 south, 0 horizontal
  int groupSize = 0;  // rows of the group, on its first row only; 0 = empty
  int spanMark = 0;   // 1 span start, 2 span end, -1 passed over; 0 = empty

  bool operator==(const EdgeCrossing&) const = default;
};

// Span marks written by the pairing.
inline constexpr int kSpanStart = 1;
inline constexpr int kSpanEnd = 2;
inline constexpr int kSpanPassedOver = -1;

// A rasterisation stops instead of producing a partial height grid once this many
// crossings would be needed: far more than any real site needs, yet small enough that
// a damaged project file cannot exhaust memory.
inline constexpr std::size_t kMaxEdgeCrossings = 5'000'000;

using CrossingTable = std::vector<EdgeCrossing>;

}  // namespace umbrane
