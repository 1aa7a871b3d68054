/*
 * Answers what a pointer position touches by handing the outline tests to the shared building
 * functions, with the image pair at scale 1 or the plan pair at the flat view's rate. The wall
 * line search is done here, over the lines whose owner is the selected roof. A press on the
 * selected roof runs both in sequence: the vertex search first, then the wall search from the
 * point it may have snapped to.
 */
#include "obliqueedit/tables/roof_hit_tests.h"

#include <cmath>

#include "core/vertex_pair.h"

namespace umbrane {
namespace {

// The slope view shows photograph pixels as they are.
constexpr float kImageScale = 1.0f;
// The comparison is strict: an end exactly 6 pixels away is missed.
constexpr double kWallEndPickRadius = 6.0;

bool IsNear(float x1, float y1, float x2, float y2, double radius) {
  const double dx = static_cast<double>(x1) - x2;
  const double dy = static_cast<double>(y1) - y2;
  return std::sqrt(dx * dx + dy * dy) < radius;
}

}  // namespace

std::int16_t FindRoofAt(const BuildingTable& buildings, float x, float y) {
  return FindBuildingAt(buildings, VertexPair::Image, x, y, kImageScale);
}

std::int16_t IsNearRoofPolylineStart(const RoofOutlineDraft& outline, float x, float y) {
  return IsNearBuildingPolylineStart(outline, x, y, kImageScale);
}

std::int16_t FindActiveRoofVertex(const BuildingTable& buildings, int selection, float x, float y) {
  // This start value is the answer without a selection, when the search leaves vertex untouched.
  std::int16_t vertex = -1;
  FindActiveBuildingVertex(buildings, VertexPair::Image, selection, x, y, kImageScale, vertex);
  return vertex;
}

RoofPointHit HitActiveRoofPoint(const BuildingTable& buildings, const WallTable& walls, int selection, float x,
                                float y) {
  RoofPointHit hit;
  hit.x = x;
  hit.y = y;
  if (!IsActiveBuilding(buildings, selection)) return hit;
  // The vertex must be settled before the walls are searched, because snapping shifts the centre
  // of that search: a press at (139, 101) on vertex (140, 100) looks for wall ends around (140,
  // 100).
  hit.vertex = FindActiveRoofVertex(buildings, selection, x, y);
  if (hit.vertex >= 0) {
    hit.x = buildings.gTopAreaX[hit.vertex];
    hit.y = buildings.gTopAreaY[hit.vertex];
  }
  for (int w = 0; w < walls.gWallEdgeNumber; ++w) {
    // Several wall lines may start at one vertex; the lowest index wins through the break below.
    if (walls.gWallEdgefotEachTopArea[w] != selection) continue;
    if (IsNear(walls.gFirstWallEdgeX[w], walls.gFirstWallEdgeY[w], hit.x, hit.y, kWallEndPickRadius) ||
        IsNear(walls.gSecondWallEdgeX[w], walls.gSecondWallEdgeY[w], hit.x, hit.y, kWallEndPickRadius)) {
      hit.wall = static_cast<std::int16_t>(w);
      break;
    }
  }
  if (hit.vertex >= 0) {
    hit.code = hit.wall >= 0 ? RoofPointHit::kVertexAndWall : RoofPointHit::kVertex;
  } else if (hit.wall >= 0) {
    hit.code = RoofPointHit::kWallOnly;
  }
  return hit;
}

std::int16_t FindRoofEdgeForNewPoint(const BuildingTable& buildings, int selection, float x, float y, float& newX,
                                     float& newY) {
  return FindBuildingEdgeForNewPoint(buildings, VertexPair::Image, selection, x, y, kImageScale, newX, newY);
}

std::int16_t FindFlatFootprintAt(const BuildingTable& buildings, float rate, float px, float py) {
  // The footprint test runs in plan metres: the pointer is brought to the plan, not the
  // plan to the pointer.
  return FindBuildingAt(buildings, VertexPair::Flat, px / rate, py / rate, 1.0f);
}

// The pointer stays in pixels and the rate goes along as the scale, so the pick radius is the same
// on screen at every zoom.
std::int16_t FindActiveFlatVertex(const BuildingTable& buildings, int selection, float rate, float px, float py,
                                  std::int16_t& vertex) {
  return FindActiveBuildingVertex(buildings, VertexPair::Flat, selection, px, py, rate, vertex);
}

}  // namespace umbrane
