#include "core/edge_crossing_pairing.h"

#include <algorithm>
#include <cstddef>

namespace umbrane {
namespace {

bool SameGroup(const EdgeCrossing& a, const EdgeCrossing& b) {
  return a.footprint == b.footprint && a.row == b.row;
}

bool OppositeDirections(const EdgeCrossing& a, const EdgeCrossing& b) {
  return a.direction * b.direction == -1;
}

// Walks one group's crossings and writes their marks. The marking keeps one state, inside
// or outside a span; a toggle closes an open span or opens a closed one.
void MarkGroup(EdgeCrossing* group, std::size_t size) {
  if (size < 2) return;
  if (size == 2) {
    // Two crossings in one cell that do not turn back on each other (a pass-through
    // vertex, or two horizontal-edge ends) enclose nothing.
    const bool sameCell = group[0].column == group[1].column;
    if (sameCell && !OppositeDirections(group[0], group[1])) {
      group[0].spanMark = kSpanPassedOver;
      group[1].spanMark = kSpanPassedOver;
    } else {
      group[0].spanMark = kSpanStart;
      group[1].spanMark = kSpanEnd;
    }
    return;
  }

  bool inside = true;
  group[0].spanMark = kSpanStart;
  auto toggle = [&inside](EdgeCrossing& crossing) {
    crossing.spanMark = inside ? kSpanEnd : kSpanStart;
    inside = !inside;
  };
  const bool even = size % 2 == 0;
  for (std::size_t k = 1; k < size; ++k) {
    EdgeCrossing& current = group[k];
    const EdgeCrossing& previous = group[k - 1];
    const bool sameCell = current.column == previous.column;
    if (even) {
      if (OppositeDirections(current, previous)) {
        toggle(current);
      } else if (sameCell) {
        current.spanMark = kSpanPassedOver;
      } else {
        toggle(current);
      }
    } else {
      if (sameCell) {
        // A second crossing in the same cell keeps a span open, or reopens it there.
        current.spanMark = inside ? kSpanPassedOver : kSpanStart;
        inside = true;
      } else {
        toggle(current);
      }
    }
  }
}

}  // namespace

void PairEdgeCrossings(CrossingTable& table) {
  // One stable sort gives exactly the order of sorting by footprint, then by row within each
  // footprint block, then by column within each row block, with a stable sort each time.
  std::stable_sort(table.begin(), table.end(), [](const EdgeCrossing& a, const EdgeCrossing& b) {
    if (a.footprint != b.footprint) return a.footprint < b.footprint;
    if (a.row != b.row) return a.row < b.row;
    return a.column < b.column;
  });

  std::size_t first = 0;
  while (first < table.size()) {
    std::size_t end = first + 1;
    while (end < table.size() && SameGroup(table[end], table[first])) ++end;
    const std::size_t size = end - first;
    table[first].groupSize = static_cast<int>(size);
    MarkGroup(&table[first], size);
    first = end;
  }
}

}  // namespace umbrane
