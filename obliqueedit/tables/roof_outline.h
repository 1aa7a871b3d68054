#pragma once
// The roof outline being drawn on the photograph, point by point, until a press near its
// first point closes it and it becomes a roof.

#include "buildings/outline_edits.h"
#include "core/site_model.h"

namespace umbrane {

// Stores a drawn point while the outline has room for it and still for its closing copy
// (100 drawn points at most); false, and nothing stored, when it is full.
bool AddRoofOutlinePoint(RoofOutlineDraft& outline, float x, float y);

// Commits the outline as it stands (its closing copy already in place) as a new closed roof
// after all others, in image pixels. The roof's height is not written: it comes from its
// wall lines or the height dialog. TableFull when 501 roofs or 2001 points would be passed.
TableChange CommitRoofPolyline(BuildingTable& buildings, const RoofOutlineDraft& outline);

// The closing press: the copy of the first point ends the outline, which is committed and
// then emptied, whether or not the table had room for it.
TableChange CloseRoofOutline(BuildingTable& buildings, RoofOutlineDraft& outline);

}  // namespace umbrane
