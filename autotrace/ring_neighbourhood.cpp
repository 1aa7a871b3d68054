/*
 * Builds the constant ring tables once and uses them to search the class grid around a pixel. The
 * offsets are laid out first, and the direction maps are then computed from them by projecting
 * each cell of one ring onto another. A ring search reads the caller's last step, looks up where
 * to start on each outer ring, and on a hit writes the new step back, so repeated calls follow a
 * contour. The search of the previous rows uses only the spreads and keeps no step.
 */
#include "autotrace/ring_neighbourhood.h"

#include <algorithm>
#include <cstdlib>

namespace umbrane {
namespace {

int Sign(int value) { return (value > 0) - (value < 0); }

// Where the direction of cell `offset` of ring r0 meets ring r: a corner stays a corner,
// a side keeps its position along the side, clamped to the target ring.
RingOffset Project(RingOffset offset, int fromRing, int toRing) {
  // A cell on both a row and a column side is a corner. From ring 2, (1, -2) goes to (1, -4) on
  // ring 4; from ring 4, (3, 4) is clamped to the corner (2, 2) on ring 2.
  const bool onRow = std::abs(offset.dv) == fromRing;
  const bool onColumn = std::abs(offset.du) == fromRing;
  if (onRow && onColumn) return RingOffset{Sign(offset.du) * toRing, Sign(offset.dv) * toRing};
  if (onRow) return RingOffset{std::clamp(offset.du, -toRing, toRing), Sign(offset.dv) * toRing};
  return RingOffset{Sign(offset.du) * toRing, std::clamp(offset.dv, -toRing, toRing)};
}

std::int16_t FindNearClassPixel(const RingTables& tables, const PixelClassMap& map, std::uint8_t wanted,
                                std::int16_t& ringCode, std::int16_t& ringIndex, int& u, int& v) {
  const auto isHit = [&](RingOffset d) {
    const int cu = u + d.du;
    const int cv = v + d.dv;
    // The bounds come first so that the class grid is read only for cells inside the window.
    return cu >= 0 && cu <= kWindowLastU && cv >= 0 && cv <= kWindowLastReadV && map.Class(cu, cv) == wanted;
  };
  const auto take = [&](int ring, int index) {
    const RingOffset d = tables.Cell(ring, index);
    // The code is stored as ring - 1 and read back as stepRing on the next call, so both places
    // must change together.
    ringCode = static_cast<std::int16_t>(ring - 1);
    ringIndex = static_cast<std::int16_t>(index);
    u += d.du;
    v += d.dv;
    return std::int16_t{1};
  };
  const int stepRing = ringCode + 1;
  for (int i = 0; i < 8; ++i) {
    const int index = tables.Ring1Order(i);
    if (isHit(tables.Cell(1, index))) return take(1, index);
  }
  for (int ring = 2; ring <= RingTables::kRings; ++ring) {
    const int cells = 8 * ring;
    // After a step to cell 1 of ring 1, (0, 1), ring 2 starts at cell 2, (0, 2), and visits 2, 1,
    // 3, 0, 4, 15 and so on, ending at the opposite cell 10.
    int forward = tables.StartIndex(stepRing, ringIndex, ring);
    int backward = forward - 1;
    for (int visit = 0; visit < cells; ++visit) {
      int index;
      if (visit % 2 == 0) {
        index = forward;
        forward = forward + 1 == cells ? 0 : forward + 1;
      } else {
        index = backward < 0 ? backward + cells : backward;
        backward = index - 1;
      }
      if (isHit(tables.Cell(ring, index))) return take(ring, index);
    }
  }
  return 0;
}

}  // namespace

// Each side owns just one of its two corners, so a corner has a single index: 0, 2r, 4r and 6r in
// turn. On ring 3, (3, 2) gives 18 + 5 = 23, the last cell.
int RingIndexOf(int ring, RingOffset d) {
  const int r = ring;
  if (d.dv == r && d.du > -r && d.du <= r) return r - d.du;
  if (d.du == -r && d.dv > -r && d.dv <= r) return 2 * r + (r - d.dv);
  if (d.dv == -r && d.du >= -r && d.du < r) return 4 * r + (d.du + r);
  if (d.du == r && d.dv >= -r && d.dv < r) return 6 * r + (d.dv + r);
  return -1;
}

RingTables::RingTables() {
  // The offsets must be filled first, because the index maps read them through Cell.
  InitRingOffsetTables();
  InitRingIndexMaps();
}

void RingTables::InitRingOffsetTables() {
  for (int r = 1; r <= kRings; ++r) {
    std::vector<RingOffset>& cells = rings_[static_cast<std::size_t>(r)];
    cells.assign(static_cast<std::size_t>(8 * r), RingOffset{});
    for (int i = 0; i < 8 * r; ++i) {
      RingOffset& d = cells[static_cast<std::size_t>(i)];
      if (i < 2 * r) d = {r - i, r};
      else if (i < 4 * r) d = {-r, r - (i - 2 * r)};
      else if (i < 6 * r) d = {-r + (i - 4 * r), -r};
      else d = {r, -r + (i - 6 * r)};
    }
  }
  for (int distance = 1; distance <= 3; ++distance) {
    std::vector<int>& spread = spreads_[static_cast<std::size_t>(distance)];
    spread = {0};
    for (int k = 1; k <= distance; ++k) {
      spread.push_back(-k);
      spread.push_back(k);
    }
  }
}

void RingTables::InitRingIndexMaps() {
  // Ring 1 is searched axis cells first, then the diagonals, whatever the last step was.
  gRing1Order = {1, 3, 5, 7, 0, 2, 4, 6};
  for (int from = 1; from <= kRings; ++from) {
    for (int to = 2; to <= kRings; ++to) {
      std::vector<int>& map = maps_[static_cast<std::size_t>(from)][static_cast<std::size_t>(to)];
      map.assign(static_cast<std::size_t>(8 * from), 0);
      // Several cells of a large ring can share a start on a smaller one: cells 0 and 1 of ring 4
      // both map to cell 0 of ring 2.
      for (int k = 0; k < 8 * from; ++k) map[static_cast<std::size_t>(k)] = RingIndexOf(to, Project(Cell(from, k), from, to));
    }
  }
}

RingOffset RingTables::Cell(int ring, int index) const {
  if (ring < 1 || ring > kRings || index < 0 || index >= 8 * ring) return RingOffset{};
  return rings_[static_cast<std::size_t>(ring)][static_cast<std::size_t>(index)];
}

const std::vector<int>& RingTables::Spread(int distance) const {
  // Static, so that the returned reference stays valid after the call.
  static const std::vector<int> kNone;
  if (distance < 1 || distance > 3) return kNone;
  return spreads_[static_cast<std::size_t>(distance)];
}

int RingTables::StartIndex(int stepRing, int index, int targetRing) const {
  // An unusable step falls back to cell 0, the (+r, +r) corner, so a search still covers its whole
  // ring.
  if (stepRing < 1 || stepRing > kRings || targetRing < 2 || targetRing > kRings) return 0;
  const std::vector<int>& map = maps_[static_cast<std::size_t>(stepRing)][static_cast<std::size_t>(targetRing)];
  if (index < 0 || index >= static_cast<int>(map.size())) return 0;
  return map[static_cast<std::size_t>(index)];
}

std::int16_t FindNearClass3Pixel(const RingTables& tables, const PixelClassMap& map, std::int16_t& ringCode,
                                 std::int16_t& ringIndex, int& u, int& v) {
  return FindNearClassPixel(tables, map, kBoundary, ringCode, ringIndex, u, v);
}

std::int16_t FindNearClass4Pixel(const RingTables& tables, const PixelClassMap& map, std::int16_t& ringCode,
                                 std::int16_t& ringIndex, int& u, int& v) {
  return FindNearClassPixel(tables, map, kTraced, ringCode, ringIndex, u, v);
}

std::int16_t FindClass4PixelInPrevRows(const RingTables& tables, const PixelClassMap& map, int u, int v,
                                       int& foundU, int& foundV) {
  for (int distance = 1; distance <= 3; ++distance) {
    // A nearer row wins over a farther one, even when the farther cell lies directly below: (u +
    // 1, v - 1) is taken before (u, v - 2).
    const int row = v - distance;
    if (row < 0 || row > kWindowLastV) continue;
    for (const int du : tables.Spread(distance)) {
      const int column = u + du;
      if (column < 0 || column > kWindowLastU) continue;
      if (map.Class(column, row) == kTraced) {
        foundU = column;
        foundV = row;
        return 1;
      }
    }
  }
  return 0;
}

}  // namespace umbrane
