/*
 * Turns one photo click into table rows and an outcome record. The hit test against stored roofs,
 * the extraction and the room check can each end the pick early with their own result code, before
 * either table is touched. The room check has to come before the commit, because the commit writes
 * its slots without testing them. The wall search runs last, since a wall line stores the index of
 * the roof that owns it.
 */
#include "autotrace/one_click_pick.h"

#include "core/number_text.h"

namespace umbrane {
namespace {

// The drawn roof polyline holds points 0..100, the closing copy included.
constexpr int kPolylinePoints = 101;

// Appends the outline as a new closed roof in the image pair, as a drawn roof is committed.
// Its height is left to the plan conversion.
int CommitRoofOutline(BuildingTable& buildings, const std::vector<PhotoPoint>& outline) {
  const int roof = buildings.gEachTopAreaNumber;
  const int first = buildings.gTopAreaPointTotalNumber;
  for (std::size_t i = 0; i < outline.size(); ++i) {
    buildings.gTopAreaX.Set(first + static_cast<int>(i), outline[i].x);
    buildings.gTopAreaY.Set(first + static_cast<int>(i), outline[i].y);
  }
  // Start slot and point count together delimit the roof's run in the shared point arrays: with 7
  // slots used and a 5-point outline, the points fill slots 7..11 and the total becomes 12.
  buildings.gEachTopAreaStartNum.Set(roof, static_cast<std::int16_t>(first));
  buildings.gEachTopAreaPointNum.Set(roof, static_cast<std::int16_t>(outline.size()));
  buildings.gEachClosedTopAreaSTS.Set(roof, 1);
  buildings.gTopAreaPointTotalNumber = static_cast<std::int16_t>(first + static_cast<int>(outline.size()));
  buildings.gEachTopAreaNumber = static_cast<std::int16_t>(roof + 1);
  return roof;
}

// Appends the wall line owned by `owner`; -1 when the table is full.
int AppendWallLine(WallTable& walls, const WallLine& line, int owner) {
  const int index = walls.gWallEdgeNumber;
  // Tested before the first write, so a refused line leaves the rows and the count as they were.
  if (index < 0 || index >= WallTable::kWallLines) return -1;
  walls.gFirstWallEdgeX.Set(index, line.top.x);
  walls.gFirstWallEdgeY.Set(index, line.top.y);
  walls.gSecondWallEdgeX.Set(index, line.foot.x);
  walls.gSecondWallEdgeY.Set(index, line.foot.y);
  walls.gWallEdgefotEachTopArea.Set(index, static_cast<std::int16_t>(owner));
  walls.gWallEdgeNumber = static_cast<std::int16_t>(index + 1);
  return index;
}

}  // namespace

// The limits apply to the counts after the append, so a roof that takes the very last slot still
// fits. A negative counter also refuses the roof, as it would otherwise become an index.
bool HasRoomForRoof(const BuildingTable& buildings, int points) {
  const int roofs = buildings.gEachTopAreaNumber;
  const int slots = buildings.gTopAreaPointTotalNumber;
  return points <= kPolylinePoints && roofs >= 0 && slots >= 0 && roofs + 1 <= BuildingTable::kBuildings &&
         slots + points <= BuildingTable::kVertexSlots;
}

PickOutcome RunOneClickPick(OneClickExtractor& extractor, BuildingTable& buildings, WallTable& walls, double cx,
                            double cy, OneClickPickHost& host) {
  PickOutcome outcome;
  if (host.FindRoofAt(cx, cy) != -1) {
    outcome.result = PickResult::InsideStoredRoof;
    return outcome;
  }
  outcome.extraction = extractor.ExtractRoof(cx, cy);
  OneClickResult& extraction = outcome.extraction;
  if (!extraction.entered) {
    outcome.result = PickResult::GreyMismatch;
    return outcome;
  }
  if (extraction.outline.empty()) {
    outcome.result = PickResult::NoOutline;
    return outcome;
  }
  if (!HasRoomForRoof(buildings, static_cast<int>(extraction.outline.size()))) {
    // Emptied so that the outcome never shows an outline that was not stored.
    extraction.outline.clear();
    outcome.result = PickResult::NoRoom;
    return outcome;
  }
  outcome.result = PickResult::Extracted;
  outcome.newRoof = CommitRoofOutline(buildings, extraction.outline);
  outcome.edits = 1;

  extractor.ExtractWall(extraction);
  if (!extraction.wall) return outcome;
  outcome.newWallLine = AppendWallLine(walls, *extraction.wall, outcome.newRoof);
  // The roof is already committed and stays, with edits at 1; only the wall line is withdrawn from
  // the outcome.
  if (outcome.newWallLine < 0) {
    extraction.wall.reset();
    return outcome;
  }
  outcome.edits += 1;
  outcome.height = host.WallLineHeight(extraction.wall->top.y, extraction.wall->foot.y);
  return outcome;
}

std::string HeightText(const std::optional<double>& height) {
  // No height gives an empty text, which keeps it distinct from a height of zero.
  return height ? FormatWithPattern(*height, "##0.0") : std::string();
}

const char* PickResultName(PickResult result) {
  switch (result) {
    case PickResult::Extracted: return "extracted";
    case PickResult::InsideStoredRoof: return "inside_stored_roof";
    case PickResult::GreyMismatch: return "grey_mismatch";
    case PickResult::NoOutline: return "no_outline";
    case PickResult::NoRoom: return "no_room";
  }
  return "";
}

}  // namespace umbrane
