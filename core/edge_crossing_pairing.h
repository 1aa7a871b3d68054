#pragma once
// Orders the crossings of one rasterisation and marks, for every footprint and grid row,
// which crossings open and which close a run of cells inside the footprint.

#include "core/edge_crossing.h"

namespace umbrane {

// Sorts the table by footprint, row and column (stable: crossings equal in all three keep
// the order they were written in), writes each group's size on its first row and gives
// every crossing of a group of two or more exactly one span mark.
void PairEdgeCrossings(CrossingTable& table);

}  // namespace umbrane
