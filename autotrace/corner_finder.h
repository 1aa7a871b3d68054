#pragma once
// The three distance searches of the corner finder. They examine the points a .. b-1 of
// `points` (indexed by contour index; entry 0 unused), start from best 0 and k 0, and take
// a point only when its distance is strictly greater: the earliest of equal distances
// wins, 0 never counts, and k = 0 means nothing was found. They return the best distance.

#include <vector>

#include "autotrace/analysis_window.h"

namespace umbrane {

// For a slanted chord from (uA, vA) along (du, dv), both non-zero: the length from a point
// to where the line of opposite slope through it meets the chord's line. It is the
// perpendicular distance only at slopes of +-1 and larger at any other, so chords far from
// the diagonals split sooner.
double FindFarthestPointFromChord(const std::vector<WindowPoint>& points, int a, int b, int uA, int vA, int du,
                                  int dv, int& k);
// For a chord whose ends share u: |v - vRef|, measured along the chord from its first end.
double FindFarthestPointByY(const std::vector<WindowPoint>& points, int a, int b, int vRef, int& k);
// For a chord whose ends share v: |u - uRef|, measured along the chord from its first end.
double FindFarthestPointByX(const std::vector<WindowPoint>& points, int a, int b, int uRef, int& k);

}  // namespace umbrane
