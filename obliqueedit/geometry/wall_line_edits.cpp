/*
 * Keeps the wall line table packed while lines are appended, deleted singly, or dropped along with
 * their roof. One line is one index across five parallel columns, so a move copies all five, and
 * gWallEdgeNumber is written last. The owner column holds roof indexes, which go stale once a roof
 * is removed, so the roof deletion renumbers them while it packs.
 */
#include "obliqueedit/geometry/wall_line_edits.h"

#include <algorithm>

namespace umbrane {
namespace {

void CopyWallLine(WallTable& walls, int from, int to) {
  walls.gFirstWallEdgeX.Set(to, walls.gFirstWallEdgeX[from]);
  walls.gFirstWallEdgeY.Set(to, walls.gFirstWallEdgeY[from]);
  walls.gSecondWallEdgeX.Set(to, walls.gSecondWallEdgeX[from]);
  walls.gSecondWallEdgeY.Set(to, walls.gSecondWallEdgeY[from]);
  walls.gWallEdgefotEachTopArea.Set(to, walls.gWallEdgefotEachTopArea[from]);
}

}  // namespace

bool AddWallEdge(WallTable& walls, float topX, float topY, float groundX, float groundY, int owner) {
  const int n = walls.gWallEdgeNumber;
  if (n < 0 || n >= WallTable::kWallLines) return false;
  walls.gFirstWallEdgeX.Set(n, topX);
  walls.gFirstWallEdgeY.Set(n, topY);
  walls.gSecondWallEdgeX.Set(n, groundX);
  walls.gSecondWallEdgeY.Set(n, groundY);
  walls.gWallEdgefotEachTopArea.Set(n, static_cast<std::int16_t>(owner));
  walls.gWallEdgeNumber = static_cast<std::int16_t>(n + 1);
  return true;
}

std::int16_t DeleteWallEdge(WallTable& walls, int wall) {
  const int n = walls.gWallEdgeNumber;
  if (wall < 0 || wall >= n || n > WallTable::kWallLines) return -1;
  // Ascending order matters: each line is copied down before the next pass overwrites its slot.
  for (int i = wall + 1; i < n; ++i) CopyWallLine(walls, i, i - 1);
  walls.gWallEdgeNumber = static_cast<std::int16_t>(n - 1);
  return walls.gWallEdgeNumber == 0 ? 0 : 1;
}

int DeleteWallsOfRoof(WallTable& walls, int roof) {
  const int n = std::clamp<int>(walls.gWallEdgeNumber, 0, WallTable::kWallLines);
  int kept = 0;
  for (int i = 0; i < n; ++i) {
    const int owner = walls.gWallEdgefotEachTopArea[i];
    if (owner == roof) continue;
    CopyWallLine(walls, i, kept);
    if (owner > roof) walls.gWallEdgefotEachTopArea.Set(kept, static_cast<std::int16_t>(owner - 1));
    ++kept;
  }
  walls.gWallEdgeNumber = static_cast<std::int16_t>(kept);
  return n - kept;
}

}  // namespace umbrane
