/*
 * Edits and hit-tests building outlines that lie one after another in shared vertex slots, each
 * building being described by a start slot and a point count. The hit tests scale the stored
 * vertices to view pixels and return a building index or a slot, which the deleting and inserting
 * calls then take as their target. Additions and insertions check for room before the first write,
 * so a refusal leaves the table as it was. Slots are moved while the old counts still hold, and
 * the totals are changed afterwards, because the moving loops take their bounds from them.
 */
#include "buildings/outline_edits.h"

#include <algorithm>
#include <cmath>

#include "buildings/plan_pixels.h"

namespace umbrane {
namespace {

// Four corners plus the first corner stored again as the closing copy.
constexpr int kRectangleSlots = 5;
constexpr double kClosingRadiusPixels = 5.0;
constexpr double kVertexPickRadiusPixels = 6.0;
constexpr double kEdgePickTolerancePixels = 5.0;

int FirstSlot(const BuildingTable& table, int building) {
  return table.gEachTopAreaStartNum[building];
}

// The last slot is inclusive: start 10 with 5 points gives 14. A count of 0 gives a slot below the
// first, so loops up to it do not run.
int LastSlot(const BuildingTable& table, int building) {
  return table.gEachTopAreaStartNum[building] + table.gEachTopAreaPointNum[building] - 1;
}

// The sums are formed as int, so they cannot wrap at 16 bits before the comparison. A vertex
// insertion asks for 0 buildings and 1 slot and can therefore succeed even when the building list
// is full.
bool HasRoomFor(const BuildingTable& table, int newBuildings, int newSlots) {
  const int buildings = table.gEachTopAreaNumber;
  const int slots = table.gTopAreaPointTotalNumber;
  return buildings >= 0 && slots >= 0 && buildings + newBuildings <= BuildingTable::kBuildings &&
         slots + newSlots <= BuildingTable::kVertexSlots;
}

void StoreSlot(BuildingTable& table, VertexPair pair, int slot, float x, float y) {
  XsOf(table, pair).Set(slot, x);
  YsOf(table, pair).Set(slot, y);
}

void CopySlot(BuildingTable& table, VertexPair pair, int from, int to) {
  StoreSlot(table, pair, to, XsOf(table, pair)[from], YsOf(table, pair)[from]);
}


// Registers a building over the slots just written after the old slot total.
void AppendBuildingEntry(BuildingTable& table, int slotCount, std::optional<float> height) {
  // The old totals serve as the new building's index and first slot, so they are raised last. With
  // 3 buildings in 15 slots, adding 5 points gives building 3 the start slot 15, then totals of 20
  // slots and 4 buildings.
  const int building = table.gEachTopAreaNumber;
  const int firstSlot = table.gTopAreaPointTotalNumber;
  table.gEachTopAreaStartNum.Set(building, static_cast<std::int16_t>(firstSlot));
  table.gEachTopAreaPointNum.Set(building, static_cast<std::int16_t>(slotCount));
  table.gEachClosedTopAreaSTS.Set(building, 1);
  if (height) table.gFlatTopHeight.Set(building, *height);
  table.gTopAreaPointTotalNumber = static_cast<std::int16_t>(firstSlot + slotCount);
  table.gEachTopAreaNumber = static_cast<std::int16_t>(building + 1);
}

bool IsBetweenInclusive(double value, double bound1, double bound2) {
  return value >= std::min(bound1, bound2) && value <= std::max(bound1, bound2);
}

// Height of the line through a and b at x; a and b must differ in x.
double LineHeightAt(PlanPixel a, PlanPixel b, double x) {
  // For a = (0, 0), b = (10, 20) and x = 5 this gives 0 + 20 / 10 * 5 = 10. An x outside the edge
  // gives a height on its extension, so callers test the range themselves.
  return a.y + (static_cast<double>(b.y) - a.y) / (static_cast<double>(b.x) - a.x) * (x - a.x);
}

}  // namespace

bool IsClosedByCopy(const BuildingTable& table, VertexPair pair, int first, int last) {
  const VertexColumn& xs = XsOf(table, pair);
  const VertexColumn& ys = YsOf(table, pair);
  // Exact equality is enough because a closing copy holds the same floats as the first vertex. A
  // single point does not count as closed.
  return last > first && xs[first] == xs[last] && ys[first] == ys[last];
}

bool IsActiveBuilding(const BuildingTable& table, int selection) {
  return BuildingSlotsAreValid(table, selection);
}

TableChange AddRectangleBuilding(BuildingTable& table, VertexPair pair, float startX, float startY,
                                 float endX, float endY) {
  if (!HasRoomFor(table, 1, kRectangleSlots)) return TableChange::TableFull;
  const int t = table.gTopAreaPointTotalNumber;
  StoreSlot(table, pair, t, startX, startY);
  StoreSlot(table, pair, t + 1, endX, startY);
  StoreSlot(table, pair, t + 2, endX, endY);
  StoreSlot(table, pair, t + 3, startX, endY);
  StoreSlot(table, pair, t + 4, startX, startY);
  // Comes after the corners are stored: it raises the slot total that t was taken from.
  AppendBuildingEntry(table, kRectangleSlots, kNewRectangleHeight);
  return TableChange::Done;
}

TableChange CommitBuildingPolyline(BuildingTable& table, VertexPair pair, const RoofOutlineDraft& draft,
                                   std::optional<float> height) {
  const int count = draft.mLineCount;
  // The count must also fit the draft's own arrays, since the loop below reads that many points
  // from them.
  if (count <= 0 || count > draft.mLineX.kCount || !HasRoomFor(table, 1, count)) {
    return TableChange::TableFull;
  }
  const int t = table.gTopAreaPointTotalNumber;
  for (int i = 0; i < count; ++i) StoreSlot(table, pair, t + i, draft.mLineX[i], draft.mLineY[i]);
  AppendBuildingEntry(table, count, height);
  return TableChange::Done;
}

std::int16_t IsNearBuildingPolylineStart(const RoofOutlineDraft& draft, float x, float y,
                                         float scale) {
  if (draft.mLineCount <= 2) return 0;
  // The difference is scaled to pixels before the test. At scale 2 a point 2 m away is 4 pixels
  // off and closes the outline, while one 2.5 m away is exactly 5 and does not.
  const double dx = static_cast<double>((draft.mLineX[0] - x) * scale);
  const double dy = static_cast<double>((draft.mLineY[0] - y) * scale);
  return std::sqrt(dx * dx + dy * dy) < kClosingRadiusPixels ? 1 : 0;
}

std::int16_t FindBuildingAt(const BuildingTable& table, VertexPair pair, float x, float y, float scale) {
  const float px = x * scale;
  const float py = y * scale;
  for (int k = 0; k < table.gEachTopAreaNumber; ++k) {
    if (!BuildingSlotsAreValid(table, k)) continue;
    // An edge is named by the slot of its second end. Only two are kept, but found goes on
    // counting, so an outline crossed four times is not mistaken for one crossed twice. For a
    // square from (0, 0) to (10, 10) at scale 1, the point (4, 6) straddles the bottom and top
    // edges, whose heights 0 and 10 enclose 6. Vertical edges never straddle, which keeps them out
    // of the division in LineHeightAt.
    int straddling[2] = {-1, -1};
    int found = 0;
    for (int j = FirstSlot(table, k) + 1; j <= LastSlot(table, k); ++j) {
      const PlanPixel a = SlotInPixels(table, pair, j - 1, scale);
      const PlanPixel b = SlotInPixels(table, pair, j, scale);
      // Half-open, so a vertex on the vertical counts for one of its edges only.
      if ((a.x <= px && px < b.x) || (b.x <= px && px < a.x)) {
        if (found < 2) straddling[found] = j;
        ++found;
      }
    }
    if (found == 2 && IsBetweenBuildingEdges(table, pair, straddling[0], straddling[1], px, py, scale) == 1) {
      return static_cast<std::int16_t>(k);
    }
  }
  return -1;
}

std::int16_t IsBetweenBuildingEdges(const BuildingTable& table, VertexPair pair, int e1, int e2, float px,
                                    float py, float scale) {
  double heights[2];
  const int edges[2] = {e1, e2};
  for (int i = 0; i < 2; ++i) {
    const PlanPixel a = SlotInPixels(table, pair, edges[i] - 1, scale);
    const PlanPixel b = SlotInPixels(table, pair, edges[i], scale);
    // An edge of equal heights needs no division. A sloping edge must differ in x at its ends,
    // which the straddle test in FindBuildingAt ensures.
    heights[i] = a.y == b.y ? a.y : LineHeightAt(a, b, px);
  }
  return IsBetweenInclusive(py, heights[0], heights[1]) ? 1 : -1;
}

std::int16_t FindActiveBuildingVertex(const BuildingTable& table, VertexPair pair, int selection, float px,
                                      float py, float scale, std::int16_t& vertex) {
  if (!IsActiveBuilding(table, selection)) return -1;
  vertex = -1;
  // In a closed outline the first vertex is met before its copy at the same place, so a click
  // there yields the first slot, the one for which deletion renews the copy.
  for (int i = FirstSlot(table, selection); i <= LastSlot(table, selection); ++i) {
    const PlanPixel p = SlotInPixels(table, pair, i, scale);
    const double dx = static_cast<double>(px) - p.x;
    const double dy = static_cast<double>(py) - p.y;
    if (std::sqrt(dx * dx + dy * dy) < kVertexPickRadiusPixels) {
      vertex = static_cast<std::int16_t>(i);
      return 1;
    }
  }
  return -1;
}

void RemovePlanPointFromArrays(BuildingTable& table, VertexPair pair, int selection, int vertex) {
  const int first = FirstSlot(table, selection);
  const int last = LastSlot(table, selection);
  // Only an outline that stores its closing copy gets it renewed; an open one read from a
  // file would otherwise lose its last real vertex.
  const bool closedByCopy = IsClosedByCopy(table, pair, first, last);
  // Runs upward so that each slot is read before it is overwritten.
  for (int i = vertex + 1; i < table.gTopAreaPointTotalNumber; ++i) CopySlot(table, pair, i, i - 1);
  if (vertex == first && closedByCopy) CopySlot(table, pair, vertex, last - 1);
}

std::int16_t DeleteBuildingVertex(BuildingTable& table, VertexPair pair, int selection, int vertex) {
  if (!IsActiveBuilding(table, selection)) return -1;
  if (vertex < FirstSlot(table, selection) || vertex > LastSlot(table, selection)) return -1;

  RemovePlanPointFromArrays(table, pair, selection, vertex);
  table.gTopAreaPointTotalNumber = static_cast<std::int16_t>(table.gTopAreaPointTotalNumber - 1);
  table.gEachTopAreaPointNum.Set(selection,
                                 static_cast<std::int16_t>(table.gEachTopAreaPointNum[selection] - 1));
  for (int k = selection + 1; k < table.gEachTopAreaNumber; ++k) {
    table.gEachTopAreaStartNum.Set(k, static_cast<std::int16_t>(table.gEachTopAreaStartNum[k] - 1));
  }
  // Stored points include the closing copy. A square drops from 5 to 4 and stays as a triangle; a
  // triangle drops from 4 to 3, only two distinct corners, and is removed.
  if (table.gEachTopAreaPointNum[selection] > 3) return 1;

  // Too few points for an outline: the building goes, with the slots it still holds.
  RemoveBuilding(table, pair, selection);
  return 0;
}

TableChange RemoveBuilding(BuildingTable& table, VertexPair pair, int building) {
  if (!IsActiveBuilding(table, building)) return TableChange::Unchanged;
  // Read before the loops below, which overwrite this building's entries with those of the next
  // one.
  const int held = table.gEachTopAreaPointNum[building];
  const int buildings = table.gEachTopAreaNumber;
  // The last building has nothing behind it to move, so lowering the totals is enough to drop it.
  if (building < buildings - 1) {
    for (int i = table.gEachTopAreaStartNum[building + 1]; i < table.gTopAreaPointTotalNumber; ++i) {
      CopySlot(table, pair, i, i - held);
    }
    for (int k = building + 1; k < buildings; ++k) {
      // Each entry moves down one index, and its start also drops by the freed slots. With starts
      // 0, 5, 10 and 5 points each, removing building 1 gives the old building 2 index 1 and start
      // 10 - 5 = 5.
      table.gEachTopAreaStartNum.Set(k - 1, static_cast<std::int16_t>(table.gEachTopAreaStartNum[k] - held));
      table.gEachTopAreaPointNum.Set(k - 1, table.gEachTopAreaPointNum[k]);
      table.gEachClosedTopAreaSTS.Set(k - 1, table.gEachClosedTopAreaSTS[k]);
      table.gFlatTopHeight.Set(k - 1, table.gFlatTopHeight[k]);
    }
  }
  table.gTopAreaPointTotalNumber = static_cast<std::int16_t>(table.gTopAreaPointTotalNumber - held);
  table.gEachTopAreaNumber = static_cast<std::int16_t>(buildings - 1);
  return TableChange::Done;
}

// Takes the first matching edge in slot order, not the nearest. The returned slot is the one
// InsertBuildingVertex expects as edgeSlot.
std::int16_t FindBuildingEdgeForNewPoint(const BuildingTable& table, VertexPair pair, int selection, float px,
                                         float py, float scale, float& nx, float& ny) {
  if (!IsActiveBuilding(table, selection)) return -1;
  for (int j = FirstSlot(table, selection) + 1; j <= LastSlot(table, selection); ++j) {
    const PlanPixel a = SlotInPixels(table, pair, j - 1, scale);
    const PlanPixel b = SlotInPixels(table, pair, j, scale);
    // Handled apart because LineHeightAt would divide by zero here; the point is moved sideways
    // onto the edge.
    if (a.x == b.x) {
      if (IsBetweenInclusive(py, a.y, b.y) && std::fabs(static_cast<double>(px) - a.x) < kEdgePickTolerancePixels) {
        nx = a.x;
        ny = py;
        return static_cast<std::int16_t>(j);
      }
      continue;
    }
    // Between the ends in x as well, so that a horizontal edge is not picked on its
    // extension far from the building.
    const double height = LineHeightAt(a, b, px);
    // For the edge (0, 0) to (100, 50) and the point (40, 23), the height is 20 and the gap 3, so
    // the edge is picked and the new point becomes (40, 20).
    if (IsBetweenInclusive(px, a.x, b.x) && IsBetweenInclusive(height, a.y, b.y) &&
        std::fabs(height - py) < kEdgePickTolerancePixels) {
      nx = px;
      ny = static_cast<float>(height);
      return static_cast<std::int16_t>(j);
    }
  }
  return -1;
}

TableChange InsertBuildingVertex(BuildingTable& table, VertexPair pair, int selection, int edgeSlot, float nx,
                                 float ny, float scale) {
  if (!IsActiveBuilding(table, selection)) return TableChange::Unchanged;
  // The first slot is refused because no edge ends there. A new vertex thus lands between two
  // existing ones, and the first vertex and its closing copy keep their roles.
  if (edgeSlot <= FirstSlot(table, selection) || edgeSlot > LastSlot(table, selection)) {
    return TableChange::Unchanged;
  }
  // The shift below writes one slot past the current total, so room must be known first. It runs
  // from the top down, since going upward would overwrite slots not yet copied.
  if (!HasRoomFor(table, 0, 1)) return TableChange::TableFull;

  // Every slot from the edge's second end on moves up by one: the rest of this building,
  // its closing copy included, and all later buildings.
  for (int i = table.gTopAreaPointTotalNumber - 1; i >= edgeSlot; --i) CopySlot(table, pair, i, i + 1);
  for (int k = selection + 1; k < table.gEachTopAreaNumber; ++k) {
    table.gEachTopAreaStartNum.Set(k, static_cast<std::int16_t>(table.gEachTopAreaStartNum[k] + 1));
  }
  // The point arrives in pixels and is stored in the pair's units, so scale must not be zero. The
  // slot is free to overwrite only now that its old vertex has moved up by one.
  StoreSlot(table, pair, edgeSlot, nx / scale, ny / scale);
  table.gEachTopAreaPointNum.Set(selection,
                                 static_cast<std::int16_t>(table.gEachTopAreaPointNum[selection] + 1));
  table.gTopAreaPointTotalNumber = static_cast<std::int16_t>(table.gTopAreaPointTotalNumber + 1);
  return TableChange::Done;
}

}  // namespace umbrane
