// The chain of one click, in the editor's order.

#include "autotrace/one_click_extraction.h"

#include <cstdlib>

namespace umbrane {
namespace {

// The clicked grey must lie strictly within this of the picture's peak roof grey.
constexpr int kEntryRange = 10;

}  // namespace

OneClickResult OneClickExtractor::Run(double cx, double cy) {
  OneClickResult result = ExtractRoof(cx, cy);
  ExtractWall(result);
  return result;
}

OneClickResult OneClickExtractor::ExtractRoof(double cx, double cy) {
  OneClickResult result;
  SetClickPoint(cx, cy);
  result.window = state_.window;
  const WindowPoint click = ClickCell(cy);
  result.peak = GetPeakGrayLevel();
  result.clickGrey = GetPixelGrayLevel(click.u, click.v);
  // A peak of 0 means the picture has no roof grey at all (no photograph, or a dark one):
  // a dark click would match it, and the whole window would be taken for a roof.
  result.entered = result.peak != kNoPeakGrey && std::abs(result.peak - result.clickGrey) < kEntryRange;
  if (!result.entered) return result;

  EstimateRoofGrayLevel(cx, cy);
  result.roofGrey = state_.mRoofGray;
  GrowRoofRegion(cx, cy);
  const int rowCount = ExtractRegionBoundary();
  TraceRoofContour(rowCount);
  SimplifyRoofContour();
  std::vector<PhotoPoint> outline = AutoRoofOutline();
  // A contour of fewer than two points has no corners, and fewer than four stored points
  // is no roof the building table may hold: nothing is committed and no wall is sought.
  if (static_cast<int>(outline.size()) >= kMinimumOutlinePoints) result.outline = std::move(outline);
  return result;
}

void OneClickExtractor::ExtractWall(OneClickResult& result) {
  if (result.outline.empty()) return;
  int seedU = 0;
  int seedV = 0;
  state_.mWallGray = static_cast<std::int16_t>(FindWallSeedBelowRoof(seedU, seedV));
  state_.wallBorder.clear();
  state_.wallEdges.clear();
  state_.wallCandidates.clear();
  // Without a seed there is no wall region: tracing around (0, 0) would only find the
  // window's dark left edge and could hang a wall line on it.
  if (!lastSeedFound_) return;
  result.wallGrey = state_.mWallGray;
  result.wallSeed = WindowPoint{seedU, seedV};
  const int borderCount = TraceWallRegionEdges(seedU, seedV);
  TraceWallEdgesFromRoofVertices(borderCount);
  result.wall = LongestWallLine();
}

}  // namespace umbrane
