/*
 * Turns roofs traced on the photograph into plan footprints in three steps that pass their results
 * on through the building table. The second step reads the heights the first one wrote, and the
 * third turns the plan points of the second, so they have to run in that order. When there are
 * roofs, the first two also renew the metres per pixel in the view state they are given.
 */
#include "obliqueedit/geometry/plan_conversion.h"

#include <cmath>

#include "obliqueedit/geometry/angle_units.h"
#include "obliqueedit/geometry/float_store.h"
#include "obliqueedit/geometry/tilted_projection.h"

namespace umbrane {
namespace {

void RefreshMeterPerPixel(ObliqueViewState& state, double viewWidth) {
  // With no defined scale the old one stays, and the calling step goes on with it.
  if (const std::optional<float> m = MeterPerPixelFor(state.geometry.gFlatHeight, viewWidth)) {
    state.gMeterPerPixel = *m;
  }
}

// An undefined coordinate is stored as 0, as the editor has always placed such points.
float StoredOrZero(std::optional<double> value) {
  if (!value) return 0.0f;
  return StoredFloat(*value).value_or(0.0f);
}

}  // namespace

void ComputeFlatTopHeight(BuildingTable& buildings, const WallTable& walls, ObliqueViewState& state,
                          double viewWidth) {
  if (buildings.gEachTopAreaNumber <= 0) return;
  RefreshMeterPerPixel(state, viewWidth);
  for (int k = 0; k < buildings.gEachTopAreaNumber; ++k) {
    double sum = 0.0;
    int count = 0;
    for (int w = 0; w < walls.gWallEdgeNumber; ++w) {
      // The whole wall table is scanned for each roof, so wall lines may be stored in any order.
      if (walls.gWallEdgefotEachTopArea[w] != k) continue;
      sum += WallLineHeight(state.geometry, state.gMeterPerPixel, walls.gFirstWallEdgeY[w], walls.gSecondWallEdgeY[w])
                 .value_or(0.0);
      ++count;
    }
    if (count == 0) continue;
    // A line without a computable height still counts in the divisor: 12, 9 and nothing give 21 /
    // 3 = 7.
    if (const std::optional<float> mean = StoredFloat(sum / count)) buildings.gFlatTopHeight.Set(k, *mean);
  }
}

void ComputeFlatTopArea(BuildingTable& buildings, ObliqueViewState& state, double viewWidth) {
  if (buildings.gEachTopAreaNumber <= 0) return;
  RefreshMeterPerPixel(state, viewWidth);
  const double theta = SlideAngleRadians(state.geometry);
  const double H = state.geometry.gFlatHeight;
  const double m = state.gMeterPerPixel;
  for (int k = 0; k < buildings.gEachTopAreaNumber; ++k) {
    if (!BuildingSlotsAreValid(buildings, k)) continue;
    const double h = buildings.gFlatTopHeight[k];
    const int first = buildings.gEachTopAreaStartNum[k];
    // Start 4 with 5 points covers slots 4 to 8; a count of 0 puts last below first, and the loop
    // does not run.
    const int last = first + buildings.gEachTopAreaPointNum[k] - 1;
    for (int j = first; j <= last; ++j) {
      const double X = m * buildings.gTopAreaX[j];
      const double Y = m * buildings.gTopAreaY[j];
      const std::optional<TiltedProjectScale> scale = ComputeTiltedProjectScale(theta, H, X, Y);
      // P enters only the X formula, so Y is still computed when the scale is undefined.
      const double P = scale ? scale->P : 0.0;
      buildings.gFlatTopAreaX.Set(j, StoredOrZero(ComputeTiltedHeightCorrection(theta, H, Y, h, P)));
      buildings.gFlatTopAreaY.Set(j, StoredOrZero(ComputeTiltedOffset(theta, H, Y, h)));
    }
  }
}

void ComputeFlatTopHeightAndArea(BuildingTable& buildings, const WallTable& walls, ObliqueViewState& state,
                                 double viewWidth) {
  ComputeFlatTopHeight(buildings, walls, state, viewWidth);
  ComputeFlatTopArea(buildings, state, viewWidth);
}

int SetGoogleBillTopArea(BuildingTable& buildings, float northAngle) {
  if (buildings.gEachTopAreaNumber <= 0) return -1;
  int firstBeyond = -1;
  const double angle = northAngle * kDegreesToRadians;
  const double s = std::sin(angle);
  const double c = std::cos(angle);
  for (int k = 0; k < buildings.gEachTopAreaNumber; ++k) {
    if (!BuildingSlotsAreValid(buildings, k)) continue;
    const int first = buildings.gEachTopAreaStartNum[k];
    const int last = first + buildings.gEachTopAreaPointNum[k] - 1;
    for (int j = first; j <= last; ++j) {
      double x = buildings.gFlatTopAreaX[j];
      double y = buildings.gFlatTopAreaY[j];
      // Turns the local copies about the origin; the flat points stay unturned, so a repeated call
      // does not add one turn to another.
      RotatePoint(x, y, 0.0, 0.0, s, c);
      const std::optional<float> east = StoredFloat(x);
      const std::optional<float> north = StoredFloat(y);
      // Only the first such roof is remembered, but the loop goes on so that the remaining points
      // are written too.
      if ((!east || !north) && firstBeyond < 0) firstBeyond = k;
      buildings.gGoogleBillTopAreaX.Set(j, east.value_or(0.0f));
      buildings.gGoogleBillTopAreaY.Set(j, north.value_or(0.0f));
    }
  }
  return firstBeyond;
}

}  // namespace umbrane
