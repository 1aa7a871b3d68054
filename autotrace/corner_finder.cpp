// Corners of the traced contour: its four extremes and its last point, then two passes of
// farthest-point splitting wherever the contour strays more than 2 px from a chord, then a
// flag on every corner that ends an edge under 5 px.

#include "autotrace/corner_finder.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "autotrace/one_click_extraction.h"
#include "core/numeric_rules.h"

namespace umbrane {
namespace {

constexpr double kSplitDistance = 2.0;  // a segment splits at a point strictly farther than this
constexpr double kShortEdge = 5.0;      // an edge shorter than this flags its end corner

template <typename Measure>
double FarthestPoint(const std::vector<WindowPoint>& points, int a, int b, int& k, Measure measure) {
  double best = 0.0;
  k = 0;
  for (int i = a; i <= b - 1; ++i) {
    if (i < 0 || i >= static_cast<int>(points.size())) continue;
    const double d = measure(points[static_cast<std::size_t>(i)]);
    if (d > best) {
      best = d;
      k = i;
    }
  }
  return best;
}

struct WorkCorner {
  int index = 0;
  char status = 'A';  // 'B': its segment was split, or it was added, in the latest pass
};

}  // namespace

double FindFarthestPointFromChord(const std::vector<WindowPoint>& points, int a, int b, int uA, int vA, int du,
                                  int dv, int& k) {
  const double m = static_cast<double>(dv) / du;
  const double e1 = vA - m * uA;  // the chord's line: v = m u + e1
  return FarthestPoint(points, a, b, k, [&](WindowPoint p) {
    const double e2 = p.v + m * p.u;  // the line of slope -m through the point
    const double uM = (e2 - e1) / (2.0 * m);
    const double vM = e2 - m * uM;
    return std::sqrt((uM - p.u) * (uM - p.u) + (vM - p.v) * (vM - p.v));
  });
}

double FindFarthestPointByY(const std::vector<WindowPoint>& points, int a, int b, int vRef, int& k) {
  return FarthestPoint(points, a, b, k, [vRef](WindowPoint p) { return static_cast<double>(std::abs(p.v - vRef)); });
}

double FindFarthestPointByX(const std::vector<WindowPoint>& points, int a, int b, int uRef, int& k) {
  return FarthestPoint(points, a, b, k, [uRef](WindowPoint p) { return static_cast<double>(std::abs(p.u - uRef)); });
}

void OneClickExtractor::SimplifyRoofContour() {
  ExtractionState& s = state_;
  s.corners.clear();
  const int n = static_cast<int>(s.contour.size());
  // Fewer than two points give no last corner (it takes the point before the last).
  if (n < 2) return;
  // P[1..N] as the contour indexes them; entry 0 is never read.
  std::vector<WindowPoint> P(static_cast<std::size_t>(n) + 1);
  std::copy(s.contour.begin(), s.contour.end(), P.begin() + 1);

  int maxU = -999, maxV = -999, minU = 999, minV = 999;
  int iMaxU = 0, iMaxV = 0, iMinU = 0, iMinV = 0;
  for (int k = 1; k <= n; ++k) {
    const WindowPoint p = P[static_cast<std::size_t>(k)];
    if (p.u > maxU) { maxU = p.u; iMaxU = k; }
    if (p.v > maxV) { maxV = p.v; iMaxV = k; }
    if (p.u < minU) { minU = p.u; iMinU = k; }
    if (p.v < minV) { minV = p.v; iMinV = k; }
  }
  std::vector<int> seeds = {iMaxU, iMaxV, iMinU, iMinV, n};
  std::sort(seeds.begin(), seeds.end());
  seeds.erase(std::unique(seeds.begin(), seeds.end()), seeds.end());
  std::vector<WorkCorner> list;
  for (const int seed : seeds) list.push_back(WorkCorner{seed, 'A'});

  // Splits the segment from corner `at` to the next corner `next`; a new corner is appended
  // after the rows the pass walks, so a pass never revisits its own additions.
  const auto splitSegment = [&](std::size_t at, int next) {
    const int a = list[at].index;
    const WindowPoint A = P[static_cast<std::size_t>(a)];
    const WindowPoint B = P[static_cast<std::size_t>(next - 1)];
    const int du = B.u - A.u;
    const int dv = B.v - A.v;
    int k = 0;
    double d = 0.0;
    if (du == 0 && dv != 0) d = FindFarthestPointByY(P, a, next - 1, A.v, k);
    else if (du != 0 && dv == 0) d = FindFarthestPointByX(P, a, next - 1, A.u, k);
    else if (du != 0 && dv != 0) d = FindFarthestPointFromChord(P, a, next - 1, A.u, A.v, du, dv, k);
    if (k > 0 && d > kSplitDistance) {
      list[at].status = 'B';
      list.push_back(WorkCorner{k, 'B'});
    } else {
      list[at].status = 'A';
    }
  };
  const auto byIndex = [](const WorkCorner& x, const WorkCorner& y) { return x.index < y.index; };

  const std::size_t seedCount = list.size();
  for (std::size_t j = 0; j + 1 < seedCount; ++j) splitSegment(j, list[j + 1].index);
  std::stable_sort(list.begin(), list.end(), byIndex);
  const std::size_t firstPassCount = list.size();
  for (std::size_t j = 0; j + 1 < firstPassCount; ++j) {
    if (list[j].status == 'B') splitSegment(j, list[j + 1].index);
  }
  std::stable_sort(list.begin(), list.end(), byIndex);

  // The last corner is always N and takes the point before it.
  for (std::size_t r = 0; r < list.size(); ++r) {
    const int index = r + 1 < list.size() ? list[r].index : n - 1;
    s.corners.push_back(RoofCorner{P[static_cast<std::size_t>(index)], 0, false});
  }
  // A run of close corners is measured from its first member, not from its flagged neighbour.
  std::size_t lastKept = 0;
  for (std::size_t r = 1; r < s.corners.size(); ++r) {
    const WindowPoint from = s.corners[lastKept].p;
    const WindowPoint to = s.corners[r].p;
    const double length = std::hypot(to.u - from.u, to.v - from.v);
    s.corners[r].edgeLength = RoundHalfEvenToInt(length);
    if (length < kShortEdge) s.corners[r].shortEdge = true;
    else lastKept = r;
  }
}

}  // namespace umbrane
