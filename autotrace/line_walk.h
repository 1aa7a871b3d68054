#pragma once
// The walk the region growing and the wall border trace share: line by line away from a
// start line, each line with a run towards the high end of the other axis and a run
// towards its low end, both from the line's centre. The next line's centre is the middle
// of this line's run, so the walk follows a slanted region; a line whose centre is out of
// range ends the walk. A run that reaches the window's edge finds no edge and changes
// neither the centre nor the high end.

#include "core/numeric_rules.h"

namespace umbrane {

// Lines firstLine, firstLine + step, ... while within 0..lastLine; across each line
// 0..lastAcross. inRange(line, across) tells a pixel in range; onInside(line, across, high)
// sees each in-range pixel of a run; onEdge(line, across, high) the last in-range pixel of
// a run that found an edge. highEnd carries the last high edge from walk to walk.
template <typename InRange, typename OnInside, typename OnEdge>
void WalkLines(int firstLine, int step, int lastLine, int lastAcross, int centre, int& highEnd, InRange inRange,
               OnInside onInside, OnEdge onEdge) {
  for (int line = firstLine; line >= 0 && line <= lastLine; line += step) {
    if (!inRange(line, centre)) return;
    for (int across = centre + 1; across <= lastAcross; ++across) {
      if (!inRange(line, across)) {
        highEnd = across - 1;
        onEdge(line, highEnd, true);
        break;
      }
      onInside(line, across, true);
    }
    for (int across = centre; across >= 0; --across) {
      if (!inRange(line, across)) {
        onEdge(line, across + 1, false);
        centre = RoundHalfEvenToInt(((across + 1) + highEnd) / 2.0);
        break;
      }
      onInside(line, across, false);
    }
  }
}

}  // namespace umbrane
