#pragma once
// From the lines traced on the oblique photograph to buildings on the plan: roof heights
// from their wall lines, plan footprints from the roof vertices, and the turn to north that
// the hand-over to the main window applies. Each works on the tables it is given.

#include "core/site_model.h"
#include "obliqueedit/geometry/oblique_view_geometry.h"

namespace umbrane {

// Every roof that owns wall lines gets the mean of their heights (a height that cannot be
// computed counts as 0); a roof without wall lines keeps its height. The metres per pixel
// are derived anew for a photo view of viewWidth pixels. With no roof nothing changes.
void ComputeFlatTopHeight(BuildingTable& buildings, const WallTable& walls, ObliqueViewState& state,
                          double viewWidth);

// Every stored vertex of every roof, the closing copy included, gets its plan point in
// gFlatTopAreaX/Y: projected at its roof's height, so a footprint is the roof outline
// brought down onto its own foot. A coordinate that cannot be computed is 0 (with no slant
// distance every point is the origin). With no roof nothing changes.
void ComputeFlatTopArea(BuildingTable& buildings, ObliqueViewState& state, double viewWidth);

// The flat view's entry: heights first, then the footprints at those heights.
void ComputeFlatTopHeightAndArea(BuildingTable& buildings, const WallTable& walls, ObliqueViewState& state,
                                 double viewWidth);

// The hand-over: every plan point turned counter-clockwise by the north angle into
// gGoogleBillTopAreaX/Y, x east and y north. Nothing else is touched. A turned coordinate
// beyond the float range (a roof so high that its footprint reaches the end of the range)
// is stored as 0, as every plan coordinate that cannot be computed is, so that no infinity
// reaches the main window's buildings or its project file. The result is the first roof
// with such a point, -1 for none.
int SetGoogleBillTopArea(BuildingTable& buildings, float northAngle);

}  // namespace umbrane
