// Wall edges: from every roof corner that sits on the wall region's border, the border
// followed downward pixel by pixel; each edge with a foot is a candidate wall line, and
// the longest becomes the wall line.

#include <cmath>

#include "autotrace/one_click_extraction.h"
#include "core/numeric_rules.h"

namespace umbrane {
namespace {

constexpr int kSeparator = -999;

}  // namespace

void OneClickExtractor::TraceWallEdgesFromRoofVertices(int borderCount) {
  ExtractionState& s = state_;
  s.wallCandidates.clear();
  s.wallEdges.clear();
  std::vector<WindowPoint> touching;
  for (const RoofCorner& corner : s.corners) {
    int fu = 0, fv = 0;
    if (!corner.shortEdge && FindClass4PixelInPrevRows(tables_, s.classes, corner.p.u, corner.p.v, fu, fv) == 1) {
      touching.push_back(corner.p);
    }
  }
  // Earlier corners take the border pixels first; a later corner whose way down is used
  // finds nothing.
  for (const WindowPoint corner : touching) {
    s.wallEdges.push_back(WallEdgeRow{corner, 'A'});
    s.classes.SetClass(corner.u, corner.v, kUsed);
    WindowPoint current = corner;
    int steps = 0;
    while (steps < borderCount) {
      WindowPoint next;
      if (FindClass4PixelInPrevRows(tables_, s.classes, current.u, current.v, next.u, next.v) == 0) break;
      s.wallEdges.push_back(WallEdgeRow{next, ' '});
      s.classes.SetClass(next.u, next.v, kUsed);
      current = next;
      ++steps;
    }
    if (steps > 0) s.wallEdges.back().mark = 'B';
    s.wallEdges.push_back(WallEdgeRow{WindowPoint{kSeparator, kSeparator}, ' '});
  }
  WindowPoint top;
  for (const WallEdgeRow& row : s.wallEdges) {
    if (row.mark == 'A') top = row.p;
    if (row.mark != 'B') continue;
    const double length = std::hypot(row.p.u - top.u, row.p.v - top.v);
    s.wallCandidates.push_back(WallCandidate{top, row.p, RoundHalfEvenToInt(length)});
  }
}

std::optional<WallLine> OneClickExtractor::LongestWallLine() const {
  const WallCandidate* chosen = nullptr;
  int best = 0;
  for (const WallCandidate& candidate : state_.wallCandidates) {
    if (candidate.length > best) {
      best = candidate.length;
      chosen = &candidate;
    }
  }
  if (chosen == nullptr) return std::nullopt;
  return WallLine{state_.window.ToPhoto(chosen->top), state_.window.ToPhoto(chosen->foot)};
}

}  // namespace umbrane
