/*
 * Edits the selected roof in the image pair and brings the wall line table into step whenever a
 * roof disappears. The building functions change the outline first, and their result decides
 * whether wall lines must go. Wall lines name roofs by index, so a roof removed without the
 * matching wall step would leave lines pointing at the wrong roof.
 */
#include "obliqueedit/tables/roof_point_edits.h"

#include "core/vertex_pair.h"
#include "obliqueedit/geometry/wall_line_edits.h"

namespace umbrane {
namespace {

constexpr float kImageScale = 1.0f;

bool IsVertexOf(const BuildingTable& buildings, int selection, int vertex) {
  if (!IsActiveBuilding(buildings, selection)) return false;
  const int first = buildings.gEachTopAreaStartNum[selection];
  // Slots count across all roofs: a roof starting at 5 with 4 stored points owns slots 5 to 8, its
  // closing copy included.
  return vertex >= first && vertex < first + buildings.gEachTopAreaPointNum[selection];
}

}  // namespace

TableChange InsertRoofPoint(BuildingTable& buildings, int selection, int slot, float x, float y) {
  return InsertBuildingVertex(buildings, VertexPair::Image, selection, slot, x, y, kImageScale);
}

std::int16_t DeleteRoofPoint(BuildingTable& buildings, WallTable& walls, int selection, int vertex) {
  if (!IsVertexOf(buildings, selection, vertex)) return -1;
  // Read before the deletion, which may itself lower the roof count.
  const bool onlyRoof = buildings.gEachTopAreaNumber == 1;
  const std::int16_t result = DeleteBuildingVertex(buildings, VertexPair::Image, selection, vertex);
  if (result != 0) return result;
  // The roof went: so do its wall lines, and the others follow their roofs' new indexes.
  if (onlyRoof) {
    walls.gWallEdgeNumber = 0;
  } else {
    DeleteWallsOfRoof(walls, selection);
  }
  return 0;
}

std::int16_t DeleteRoofPointAndWall(BuildingTable& buildings, WallTable& walls, int selection, int vertex,
                                    int wall) {
  // Checked here as well as in DeleteRoofPoint, so that a bad vertex does not cost the wall line.
  if (!IsVertexOf(buildings, selection, vertex)) return -1;
  // Goes first, while the index still fits: removing the roof would repack the wall table.
  DeleteWallEdge(walls, wall);
  return DeleteRoofPoint(buildings, walls, selection, vertex);
}

TableChange RemoveOneTopArea(BuildingTable& buildings, WallTable& walls, int selection) {
  const TableChange change = RemoveBuilding(buildings, VertexPair::Image, selection);
  if (change == TableChange::Done) DeleteWallsOfRoof(walls, selection);
  return change;
}

}  // namespace umbrane
