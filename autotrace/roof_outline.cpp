// The outline the roof commit stores: the corners that end no short edge, in photo
// coordinates, closed by a copy of the first corner.

#include <cmath>

#include "autotrace/one_click_extraction.h"

namespace umbrane {
namespace {

// When the last corner lies this close to the first, the closing copy takes its place
// instead of adding an edge a few pixels long.
constexpr double kCloseDistance = 6.0;

}  // namespace

std::vector<PhotoPoint> OneClickExtractor::AutoRoofOutline() const {
  const ExtractionState& s = state_;
  std::vector<PhotoPoint> outline;
  if (s.corners.empty()) return outline;
  for (const RoofCorner& corner : s.corners) {
    if (!corner.shortEdge) outline.push_back(s.window.ToPhoto(corner.p));
  }
  // The last row counts even when flagged; the distance is the same in window and photo
  // coordinates, and whole numbers keep the 6 px test exact.
  const WindowPoint first = s.corners.front().p;
  const WindowPoint last = s.corners.back().p;
  const PhotoPoint closing = s.window.ToPhoto(first);
  if (std::hypot(last.u - first.u, last.v - first.v) < kCloseDistance) outline.back() = closing;
  else outline.push_back(closing);
  return outline;
}

}  // namespace umbrane
