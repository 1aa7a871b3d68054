/*
 * Runs a pick through abstract image steps and the editor's own table operations, so a picked roof
 * is committed by the same call as a drawn one. Control passes from hit test to extraction to roof
 * commit, and any refusal there returns before the wall steps. The outline must stay in the
 * extraction after the commit, because the wall step returns at once when it is empty.
 */
#include "autotrace/pick/one_click_pick.h"

#include "obliqueedit/geometry/wall_line_edits.h"
#include "obliqueedit/tables/roof_outline.h"

namespace umbrane {
namespace {

// Commits the outline as a drawn roof is committed. Nothing when the table has no room.
std::optional<int> CommitRoofOutline(BuildingTable& buildings, const std::vector<PhotoPoint>& outline) {
  RoofOutlineDraft draft;
  if (outline.size() > static_cast<std::size_t>(draft.mLineX.kCount)) return std::nullopt;
  for (std::size_t i = 0; i < outline.size(); ++i) {
    draft.mLineX.Set(static_cast<int>(i), outline[i].x);
    draft.mLineY.Set(static_cast<int>(i), outline[i].y);
  }
  draft.mLineCount = static_cast<std::int16_t>(outline.size());
  // Read before the commit: the count at this point is the row the new roof takes, so with 3 roofs
  // stored it gets index 3.
  const int roof = buildings.gEachTopAreaNumber;
  if (CommitRoofPolyline(buildings, draft) != TableChange::Done) return std::nullopt;
  return roof;
}

}  // namespace

PickOutcome RunOneClickPick(OneClickImageSteps& extractor, BuildingTable& buildings, WallTable& walls, double cx,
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
  const std::optional<int> roof = CommitRoofOutline(buildings, extraction.outline);
  // An outline too long for the draft and a commit that is not Done both end here as NoRoom.
  if (!roof) {
    extraction.outline.clear();
    outcome.result = PickResult::NoRoom;
    return outcome;
  }
  outcome.result = PickResult::Extracted;
  outcome.newRoof = *roof;
  outcome.edits = 1;

  extractor.ExtractWall(extraction);
  if (!extraction.wall) return outcome;
  const WallLine& wall = *extraction.wall;
  if (!AddWallEdge(walls, wall.top.x, wall.top.y, wall.foot.x, wall.foot.y, outcome.newRoof)) {
    // This ends the life of the line that `wall` refers to, so the reference must not be read
    // afterwards.
    extraction.wall.reset();
    return outcome;
  }
  // The appended line is the last row, one below the raised count.
  outcome.newWallLine = walls.gWallEdgeNumber - 1;
  outcome.edits += 1;
  outcome.height = host.WallLineHeight(extraction.wall->top.y, extraction.wall->foot.y);
  return outcome;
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
