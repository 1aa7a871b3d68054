#pragma once
// Short names for the computation grids' types, for the procedures that take one grid.

#include "core/site_model.h"

namespace umbrane {

using HeightGrid = decltype(ComputationGrids::gHeightGrid);
using ResultMesh = decltype(ComputationGrids::gSunLightMesh);
using HorizonProfile = decltype(ComputationGrids::gHorizonProfile);

}  // namespace umbrane
