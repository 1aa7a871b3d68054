#pragma once
// Edits of the selected roof on the photograph: inserting and deleting vertices, and
// removing the whole roof. They keep both tables' rules: roofs packed from slot 0 with
// their closing copies, no roof of 3 or fewer stored points, and every wall line naming an
// existing roof. Only the image pair moves; the plan pairs are derived again later.

#include <cstdint>

#include "buildings/outline_edits.h"
#include "core/site_model.h"

namespace umbrane {

// Stores the image point as a new vertex at slot k of the selected roof (the end slot of
// the edge it lies on), later points and roofs moving up one slot. TableFull when the 2001
// slots are taken; Unchanged without a selection or with a slot outside the roof.
TableChange InsertRoofPoint(BuildingTable& buildings, int selection, int slot, float x, float y);

// Deletes vertex slot v of the selected roof; deleting the first vertex makes the second
// the first and renews the closing copy. 1: the roof stays. 0: it was left with 3 or fewer
// stored points and is removed with every wall line it owns (when it was the only roof,
// with every wall line). -1: no selection or a slot outside the roof; nothing changed.
std::int16_t DeleteRoofPoint(BuildingTable& buildings, WallTable& walls, int selection, int vertex);

// As DeleteRoofPoint, deleting wall line w (the one found at the vertex) as well.
std::int16_t DeleteRoofPointAndWall(BuildingTable& buildings, WallTable& walls, int selection, int vertex,
                                    int wall);

// Removes the selected roof with every slot it holds and every wall line it owns; later
// roofs move down one index with their heights, and wall lines follow their roofs.
// Unchanged without a valid selection.
TableChange RemoveOneTopArea(BuildingTable& buildings, WallTable& walls, int selection);

}  // namespace umbrane
