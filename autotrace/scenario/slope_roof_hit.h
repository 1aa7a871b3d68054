#pragma once
// The editor's hit test on the slope view (FindRoofAt) for the runner: the plan editor's
// building hit test, which follows the same rule (exactly two edges straddling the point's
// vertical, the point between them), applied to the roofs' image points.

#include "core/site_model.h"

namespace umbrane::autotrace_scenario {

// The first roof whose outline holds the photo point, or -1.
int FindRoofAt(const BuildingTable& buildings, double x, double y);

}  // namespace umbrane::autotrace_scenario
