#pragma once
// Drawing the buildings of the plan view: every outline along its stored segments with its
// height label, the selected one last in XOR with vertex circles and corner squares; and
// the pan, which moves the buildings themselves (the view stays on the site).

#include <string>

namespace umbrane {

class Canvas;
struct BuildingTable;

// The pixel box of the selected building, kept so its corner squares can be taken away
// again by drawing them once more in XOR.
struct SelectionMarks {
  float mMarkMaxX = 0;
  float mMarkMaxY = 0;
  float mMarkMinX = 0;
  float mMarkMinY = 0;
};

// Clears the view, draws every building except `highlighted` in copy mode, then that one
// in XOR (any index at or above the count highlights nothing). Leaves copy mode, width 2,
// 14 pt bold grey text.
void DrawPlanBuildings(Canvas& plan, const BuildingTable& buildings, float pixelsPerMetre, int highlighted,
                       SelectionMarks& marks);

// Four filled white squares (+-5 px) at the box corners, in the view's current mode and
// width: in XOR they invert what lies under them. Stores the box in marks.
void MarkSelectionCorners(Canvas& plan, float maxX, float minX, float maxY, float minY, SelectionMarks& marks);
// The same squares at the stored box, in the current mode; the box stays stored.
void EraseSelectionCorners(Canvas& plan, const SelectionMarks& marks);

// Pan button b (0 right, 1 down, 2 up, 3 left, as the view travels) moves every used
// plan vertex by 2 x pixelsPerMetre metres the opposite way. Other indexes move nothing.
void ShiftPlanVertices(BuildingTable& buildings, int button, float pixelsPerMetre);

// The height label under an outline: whole metres followed by "m" ("30m", "26m" for 26.4).
std::string HeightLabel(float metres);

}  // namespace umbrane
