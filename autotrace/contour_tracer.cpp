// The boundary cells as one ordered contour: a forward walk from the first listed cell;
// when it stops far from where it began (a spur, a gap), a walk the other way from the
// start, joined to the forward walk where the two meet.

#include <algorithm>
#include <cmath>

#include "autotrace/one_click_extraction.h"

namespace umbrane {
namespace {

// A forward walk that ends at most this far from its start has closed the outline.
constexpr double kClosedDistance = 40.0;

}  // namespace

void OneClickExtractor::TraceRoofContour(int rowCount) {
  ExtractionState& s = state_;
  s.contour.clear();
  s.reverseTrace.clear();
  if (s.boundary.empty()) return;  // nothing to start from: an empty contour
  const int steps = std::max(rowCount, 0);

  const WindowPoint start = s.boundary.front();
  s.classes.SetClass(start.u, start.v, kTraced);
  std::int16_t code = 0;
  std::int16_t index = 0;
  int u = start.u;
  int v = start.v;
  for (int step = 0; step < steps; ++step) {
    if (FindNearClass3Pixel(tables_, s.classes, code, index, u, v) == 0) break;
    s.contour.push_back(WindowPoint{u, v});
    s.classes.SetClass(u, v, kTraced);
  }
  if (std::hypot(start.u - u, start.v - v) <= kClosedDistance) return;

  // The forward pixels are no longer class 3, so the same search now leaves the start the
  // other way round the outline.
  code = 0;
  index = 0;
  u = start.u;
  v = start.v;
  bool met = false;
  WindowPoint meeting;
  if (FindNearClass3Pixel(tables_, s.classes, code, index, u, v) == 1) {
    s.reverseTrace.push_back(WindowPoint{u, v});
    s.classes.SetClass(u, v, kUsed);
    for (int step = 0; step < steps; ++step) {
      if (FindNearClass3Pixel(tables_, s.classes, code, index, u, v) == 1) {
        s.reverseTrace.push_back(WindowPoint{u, v});
        s.classes.SetClass(u, v, kUsed);
        continue;
      }
      if (FindNearClass4Pixel(tables_, s.classes, code, index, u, v) == 1) {
        met = true;
        meeting = WindowPoint{u, v};
      }
      break;
    }
  }
  if (!met || s.reverseTrace.empty()) return;

  // Forward rows up to and including the meeting point (none when it is the unlisted start),
  // then the reverse walk backwards; forward rows past the meeting point are dropped.
  const auto kept = std::find(s.contour.begin(), s.contour.end(), meeting);
  s.contour.erase(kept == s.contour.end() ? s.contour.begin() : kept + 1, s.contour.end());
  s.contour.insert(s.contour.end(), s.reverseTrace.rbegin(), s.reverseTrace.rend());
}

}  // namespace umbrane
