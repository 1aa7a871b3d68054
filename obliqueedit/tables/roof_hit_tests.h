#pragma once
// What lies under the pointer in the editor's two views. The slope view works on the image
// pair in photograph pixels; the flat view on the plan pair, drawn at `rate` pixels per
// metre. The hit rules are the building table's own (a roof is found where exactly two of
// its edges cross the vertical through the point; vertices within 6 pixels; edges within
// 5), shared with the main window's plan view.

#include <cstdint>

#include "buildings/outline_edits.h"
#include "core/site_model.h"

namespace umbrane {

// The first roof, in index order, that holds the image point; -1 when none does.
std::int16_t FindRoofAt(const BuildingTable& buildings, float x, float y);

// Whether a press at the image point closes the outline being drawn: more than two points
// drawn and the point less than 5 pixels from the first. 1 or 0.
std::int16_t IsNearRoofPolylineStart(const RoofOutlineDraft& outline, float x, float y);

// The first slot of the selected roof within 6 pixels of the image point (a press on the
// first vertex gives the start slot, never the closing copy); -1 when none, or without a
// selection.
std::int16_t FindActiveRoofVertex(const BuildingTable& buildings, int selection, float x, float y);

// What a press at the image point grips on the selected roof.
struct RoofPointHit {
  enum Code : std::int16_t { kNothing = -1, kVertex = 1, kVertexAndWall = 2, kWallOnly = 3 };
  std::int16_t code = kNothing;
  std::int16_t vertex = -1;  // slot of the vertex gripped, -1 none
  std::int16_t wall = -1;    // wall line with an end near the (snapped) point, -1 none
  float x = 0.0f;            // the point, snapped onto the vertex when one is gripped
  float y = 0.0f;
};

// The first vertex of the selected roof within 6 pixels (the point snaps onto it), then the
// first wall line the roof owns whose top end, or else ground end, lies within 6 pixels of
// the point as it now stands. Which end was near is not told.
RoofPointHit HitActiveRoofPoint(const BuildingTable& buildings, const WallTable& walls, int selection, float x,
                                float y);

// Where a new vertex goes on the selected roof: the end slot of the first edge within 5
// pixels of the image point, measured vertically (horizontally for a vertical edge) and
// between the edge's ends, with the point on the edge in newX, newY. -1 when none.
std::int16_t FindRoofEdgeForNewPoint(const BuildingTable& buildings, int selection, float x, float y, float& newX,
                                     float& newY);

// The first footprint, in index order, that holds the flat-view point (pixels at `rate`),
// tested in plan metres; -1 when none does.
std::int16_t FindFlatFootprintAt(const BuildingTable& buildings, float rate, float px, float py);

// The first slot of the selected footprint drawn within 6 pixels of the flat-view point:
// 1 with the slot in vertex, or -1 (vertex -1; without a selection vertex is not touched).
std::int16_t FindActiveFlatVertex(const BuildingTable& buildings, int selection, float rate, float px, float py,
                                  std::int16_t& vertex);

}  // namespace umbrane
