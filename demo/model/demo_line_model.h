#pragma once
// The demo window's own line model: the canned roofs and walls it traces, their plan
// footprints and heights, and the points at which demo 2 pretends to pick each roof. One per
// demo window; the canned data sets write it, the scripted steps, the views and the
// hand-over read it. Readers stay within the bounds below: a slot beyond them reads as 0.

#include <cstdint>

#include "core/bounded_array.h"

namespace umbrane {

struct DemoLineModel {
  static constexpr int kVertexSlots = 111;  // slots 0..110
  static constexpr int kRoofs = 21;         // roofs 0..20
  static constexpr int kWallLines = 21;     // lines 0..20
  static constexpr int kPickPoints = 11;    // entries 0..10

  float pFlatMapRate = 0.0f;  // plan-map pixels per metre

  // Roof vertices on the photograph, pixels from its centre, y up; all roofs one after
  // another, each ending with a copy of its first vertex.
  BoundedArray<float, kVertexSlots> pTopAreaX;
  BoundedArray<float, kVertexSlots> pTopAreaY;
  std::int16_t pTopAreaPointTotalNumber = 0;
  // The same vertices on the north-up plan, metres.
  BoundedArray<float, kVertexSlots> pFlatTopAreaX;
  BoundedArray<float, kVertexSlots> pFlatTopAreaY;

  BoundedArray<float, kRoofs> pFlatTopHeight;  // metres
  BoundedArray<std::int16_t, kRoofs> pEachTopAreaStartNum;
  BoundedArray<std::int16_t, kRoofs> pEachTopAreaPointNum;  // closing copy included
  BoundedArray<std::int16_t, kRoofs> pEachClosedTopAreaSTS;
  // Roofs shown so far: the picks of demo 2 raise it one roof at a time.
  std::int16_t pEachTopAreaNumber = 0;

  BoundedArray<float, kWallLines> pFirstWallEdgeX;  // top end, a roof vertex
  BoundedArray<float, kWallLines> pFirstWallEdgeY;
  BoundedArray<float, kWallLines> pSecondWallEdgeX;  // foot
  BoundedArray<float, kWallLines> pSecondWallEdgeY;
  std::int16_t pWallEdgeNumber = 0;
  BoundedArray<std::int16_t, kWallLines> pWallEdgefotEachTopArea;  // owning roof

  // Where demo 2 picks roof k; entries beyond the data stay (0, 0).
  BoundedArray<std::int16_t, kPickPoints> mPickPointX;
  BoundedArray<std::int16_t, kPickPoints> mPickPointY;
};

}  // namespace umbrane
