#pragma once
// The editor's roofs as the main window receives them at the close button's hand-over.
//
// Only whole roofs go over: a roof whose slot range lies inside the tables and that stores
// at least four points (a triangle and its closing copy). They are packed from slot 0 in
// their order, with all three vertex pairs, closed mark and height, so the main window's
// table keeps its rule of contiguous buildings whatever the editor's table held.

#include "core/site_model.h"

namespace umbrane {

// Roofs that go over; 0 means the hand-over gives the main window nothing.
int CountRoofsToHandOver(const BuildingTable& editor);

// Replaces the main window's buildings with the editor's roofs that go over. With none,
// nothing is changed and the result is false: the main window keeps its buildings.
bool CopyRoofsForHandOver(const BuildingTable& editor, BuildingTable& main);

}  // namespace umbrane
