/*
 * Collects the points of a roof outline and turns them into a roof. Points are appended until the
 * closing press, which adds the copy of the first point, commits the result to the image pair and
 * empties the draft.
 */
#include "obliqueedit/tables/roof_outline.h"

#include <optional>

#include "core/vertex_pair.h"

namespace umbrane {

bool AddRoofOutlinePoint(RoofOutlineDraft& outline, float x, float y) {
  // The last slot is kept for the closing copy, so that a full outline can still close.
  if (outline.mLineCount < 0 || outline.mLineCount >= kMaxDrawnOutlinePoints) return false;
  outline.mLineX.Set(outline.mLineCount, x);
  outline.mLineY.Set(outline.mLineCount, y);
  ++outline.mLineCount;
  return true;
}

TableChange CommitRoofPolyline(BuildingTable& buildings, const RoofOutlineDraft& outline) {
  return CommitBuildingPolyline(buildings, VertexPair::Image, outline, std::nullopt);
}

TableChange CloseRoofOutline(BuildingTable& buildings, RoofOutlineDraft& outline) {
  if (outline.mLineCount < 0 || outline.mLineCount > kMaxDrawnOutlinePoints) {
    // A count out of range would index outside the columns below, so the draft is dropped
    // uncommitted.
    outline.mLineCount = 0;
    return TableChange::Unchanged;
  }
  outline.mLineX.Set(outline.mLineCount, outline.mLineX[0]);
  outline.mLineY.Set(outline.mLineCount, outline.mLineY[0]);
  ++outline.mLineCount;
  const TableChange change = CommitRoofPolyline(buildings, outline);
  // Emptied even when the commit was refused, so the next press starts a new outline.
  outline.mLineCount = 0;
  return change;
}

}  // namespace umbrane
