#pragma once
// The neighbourhood of a window pixel as the contour and wall-edge tracers see it: four
// square rings of 8, 16, 24 and 32 cells, the row spreads below a pixel, and the maps that
// turn the direction of a trace's last step into the start cell of each outer ring, so
// that a trace first looks straight ahead. Plus the three searches over the class grid.

#include <array>
#include <cstdint>
#include <vector>

#include "autotrace/analysis_window.h"

namespace umbrane {

struct RingOffset {
  int du = 0;
  int dv = 0;
  bool operator==(const RingOffset&) const = default;
};

class RingTables {
 public:
  static constexpr int kRings = 4;

  // Fills the offsets and spreads, then the maps (the tables are constant afterwards).
  RingTables();

  // Cell i (0 .. 8r - 1) of ring r (1..4): from the corner (+r, +r) counter-clockwise with v
  // up, ending at (+r, r - 1).
  RingOffset Cell(int ring, int index) const;
  // gSpread1..3: the du of one row at distance 1..3, nearest first, negative side first.
  const std::vector<int>& Spread(int distance) const;
  // gRing1Map(0, i): the fixed visiting order of ring 1.
  int Ring1Order(int i) const { return gRing1Order[static_cast<std::size_t>(i)]; }
  // gRing1Map..gRing4Map: after a step to cell `index` of ring `stepRing`, the cell of
  // ring `targetRing` (2..4) where that ring's search starts.
  int StartIndex(int stepRing, int index, int targetRing) const;

  void InitRingOffsetTables();
  void InitRingIndexMaps();

 private:
  std::array<std::vector<RingOffset>, kRings + 1> rings_;        // [1..4]
  std::array<std::vector<int>, 4> spreads_;                       // [1..3]
  std::array<int, 8> gRing1Order{};
  std::array<std::array<std::vector<int>, kRings + 1>, kRings + 1> maps_;  // [step][target]
};

// The index of an offset on ring r, or -1 when it is not on that ring.
int RingIndexOf(int ring, RingOffset offset);

// The class-3 and class-4 ring searches: ring 1 in its fixed order, then rings 2, 3 and 4
// from the mapped start alternating s, s-1, s+1, ... so the opposite cell comes last. Only
// cells with u 0..500 and v 0..390 are tested. The first hit replaces the ring code (ring
// number - 1), ring index and position and gives 1; no hit gives 0 and changes nothing.
std::int16_t FindNearClass3Pixel(const RingTables& tables, const PixelClassMap& map, std::int16_t& ringCode,
                                 std::int16_t& ringIndex, int& u, int& v);
std::int16_t FindNearClass4Pixel(const RingTables& tables, const PixelClassMap& map, std::int16_t& ringCode,
                                 std::int16_t& ringIndex, int& u, int& v);

// A class-4 cell in row v-1 (spread 1), else v-2 (spread 2), else v-3 (spread 3), with u
// 0..500 and rows 0..400. 1 with its position, or 0 leaving foundU and foundV alone.
std::int16_t FindClass4PixelInPrevRows(const RingTables& tables, const PixelClassMap& map, int u, int v,
                                       int& foundU, int& foundV);

}  // namespace umbrane
