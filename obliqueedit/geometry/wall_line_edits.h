#pragma once
// Wall lines: each runs from a vertex of its roof down to the wall's foot on the photograph
// and names its roof by index. The table stays packed from line 0.

#include <cstdint>

#include "core/site_model.h"

namespace umbrane {

// What the editor shows when a wall line is refused because the table is full.
inline constexpr char kWallTableFullMessage[] = "側壁ラインの最大数に達しました。";

// Appends the wall line from the top end to the ground end, owned by the roof; false, and
// nothing stored, when 801 lines are stored already.
bool AddWallEdge(WallTable& walls, float topX, float topY, float groundX, float groundY, int owner);

// Deletes line w, the later lines moving down over it. 1 when lines remain, 0 when none is
// left; -1, and nothing changed, when w is not a stored line.
std::int16_t DeleteWallEdge(WallTable& walls, int wall);

// What removing roof r means for the wall lines: every line it owns goes, and every line
// owned by a later roof names that roof's new index, one lower. Returns the lines deleted.
int DeleteWallsOfRoof(WallTable& walls, int roof);

}  // namespace umbrane
