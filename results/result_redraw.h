#pragma once
// Painting a stored area result back onto the plan view after a full redraw, and the two
// legends beside it. The boxes come from result_cells.h, the legend places from
// legend_layout.h; here they only meet the canvas.

#include <cstdint>

#include "results/legend_layout.h"
#include "results/result_cells.h"

namespace umbrane {

class Canvas;
struct ComputationGrids;
struct MeshGeometry;
struct BandLegend;

results::CellPlacement PlacementOf(const MeshGeometry& mesh);

// Paints cell (i, j) of the prediction area as a filled box in the colour (copy mode).
void PaintResultCell(Canvas& plan, int i, int j, const results::CellPlacement& placement, float pixelsPerMetre,
                     std::uint32_t colour);

results::BandKey BandKeyOf(const BandLegend& bands);

void RedrawOneTimeSunLightMesh(Canvas& plan, const ComputationGrids& grids, const MeshGeometry& mesh,
                               float pixelsPerMetre);
void RedrawMeanSunLightMesh(Canvas& plan, const ComputationGrids& grids, const MeshGeometry& mesh,
                            const BandLegend& bands, float pixelsPerMetre);

// Both leave the plan view with 10 pt regular black text.
void DrawOneTimeSunLightLegend(Canvas& plan, const results::LegendHeader& header);
void DrawMeanSunLightLegend(Canvas& plan, const results::LegendHeader& header, const BandLegend& bands);

}  // namespace umbrane
