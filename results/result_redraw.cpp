/*
 * Repaints a stored area result on the plan view and draws the legend that explains it. Both
 * result kinds go through one loop over the stored grid and differ only in the function that turns
 * a cell value into an optional colour. The two legends likewise share one drawing routine and
 * differ only in the layout handed to it. Mean cells and mean legend take their colours from the
 * same band table, so they agree as long as it does not change between the two calls.
 */
#include "results/result_redraw.h"

#include <algorithm>

#include "core/site_model.h"
#include "platform/canvas.h"

namespace umbrane {

results::CellPlacement PlacementOf(const MeshGeometry& mesh) {
  return {mesh.mAreaStartX, mesh.mAreaStartY, mesh.mCenterIX, mesh.mCenterIY, mesh.mMeshSize};
}

void PaintResultCell(Canvas& plan, int i, int j, const results::CellPlacement& placement, float pixelsPerMetre,
                     std::uint32_t colour) {
  const results::CellBox box = results::ResultCellBox(i, j, placement, pixelsPerMetre);
  plan.FilledBox(box.x1, box.y1, box.x2, box.y2, colour);
}

results::BandKey BandKeyOf(const BandLegend& bands) {
  results::BandKey key;
  for (int band = 0; band < results::kBandCount; ++band) {
    key.colours[band] = static_cast<std::uint32_t>(bands.gBandColor.Get(band));
    key.labels[band] = bands.gBandLabel.Get(band);
  }
  return key;
}

namespace results {

namespace {

// A scale may run right to left with a negative width; the larger of the two ends is the right
// edge either way.
double PlanRightEdge(const Canvas& plan) {
  return std::max(plan.ScaleLeft(), plan.ScaleLeft() + plan.ScaleWidth());
}

template <typename ColourOf>
void RedrawCells(Canvas& plan, const ComputationGrids& grids, const MeshGeometry& mesh, float pixelsPerMetre,
                 ColourOf colourOf) {
  const CellPlacement placement = PlacementOf(mesh);
  // Both bounds are inclusive: mAreaNX and mAreaNY are last indices, so an area with mAreaNX = 4
  // has five columns.
  for (int i = 0; i <= mesh.mAreaNX; ++i) {
    for (int j = 0; j <= mesh.mAreaNY; ++j) {
      const std::optional<std::uint32_t> colour = colourOf(grids.gSunLightMesh.Get(i, j));
      if (colour) PaintResultCell(plan, i, j, placement, pixelsPerMetre, *colour);
    }
  }
}

void DrawLegend(Canvas& plan, std::vector<LegendItem> items) {
  plan.SetDrawMode(DrawMode::kCopyPen);
  plan.SetFontBold(false);
  plan.SetForeColor(kLegendTextColour);
  // Text width depends on the font in force, so the callback sets each trial size before
  // measuring; the regular weight set above is also the one printed with.
  FitLegendInside(items, PlanRightEdge(plan), [&plan](const std::string& text, double pointSize) {
    plan.SetFontSize(pointSize);
    return plan.TextWidth(QString::fromStdString(text));
  });
  for (const LegendItem& item : items) {
    if (item.kind == LegendItem::Kind::Sample) {
      plan.FilledBox(item.box.x1, item.box.y1, item.box.x2, item.box.y2, item.colour);
      continue;
    }
    plan.SetFontSize(item.pointSize);
    plan.CurrentX = item.x;
    plan.CurrentY = item.y;
    plan.Print(QString::fromStdString(item.text));
  }
  plan.SetFontSize(10);
}

}  // namespace

}  // namespace results

void RedrawOneTimeSunLightMesh(Canvas& plan, const ComputationGrids& grids, const MeshGeometry& mesh,
                               float pixelsPerMetre) {
  results::RedrawCells(plan, grids, mesh, pixelsPerMetre, results::OneTimeCellColour);
}

void RedrawMeanSunLightMesh(Canvas& plan, const ComputationGrids& grids, const MeshGeometry& mesh,
                            const BandLegend& bands, float pixelsPerMetre) {
  // A stored 3 falls in band 7 and takes colour entry 7; a building's 0 has no band and leaves the
  // plan showing.
  results::RedrawCells(plan, grids, mesh, pixelsPerMetre, [&bands](float value) -> std::optional<std::uint32_t> {
    const std::optional<int> band = results::MeanCellBand(value);
    if (!band) return std::nullopt;
    return static_cast<std::uint32_t>(bands.gBandColor.Get(*band));
  });
}

void DrawOneTimeSunLightLegend(Canvas& plan, const results::LegendHeader& header) {
  results::DrawLegend(plan, results::OneTimeLegendLayout(header));
}

void DrawMeanSunLightLegend(Canvas& plan, const results::LegendHeader& header, const BandLegend& bands) {
  results::DrawLegend(plan, results::MeanLegendLayout(header, BandKeyOf(bands)));
}

}  // namespace umbrane
