/*
 * Draws building outlines on the plan, marks the selected one and pans the buildings by changing
 * their stored coordinates. Vertices are held in metres and multiplied by pixelsPerMetre at
 * drawing time. DrawPlanBuildings draws the selected outline last, collects its pixel box on the
 * way and hands it to MarkSelectionCorners, which stores it for a later EraseSelectionCorners. A
 * pan does not draw, so the plan shows it at the next DrawPlanBuildings.
 */
#include "results/plan_buildings.h"

#include "core/number_text.h"
#include "core/site_model.h"
#include "buildings/plan_pixels.h"
#include "platform/canvas.h"

namespace umbrane {

namespace {

constexpr OleColor kOutlineColour = 0xC800FF;    // RGB(255, 0, 200)
constexpr OleColor kSelectionColour = 0xC8FF00;  // RGB(0, 255, 200), drawn in XOR
constexpr OleColor kLabelColour = 0x808080;
constexpr OleColor kCornerColour = 0xFFFFFF;

// Walks building k's stored slots, drawing a line between consecutive points (and, when
// highlighted, a circle at each point after the first); then prints its height label at
// the mean of every stored slot. Returns the pixel box of its points.
SelectionBox DrawOutline(Canvas& plan, const BuildingTable& buildings, int k, float pixelsPerMetre,
                        bool highlighted) {
  SelectionBox box;
  const int first = buildings.gEachTopAreaStartNum.Get(k);
  // With no points last is below first: the loop is skipped, no label is printed and the box is
  // returned as it was constructed.
  const int last = first + buildings.gEachTopAreaPointNum.Get(k) - 1;
  double sumX = 0;
  double sumY = 0;
  int count = 0;
  float previousX = 0;
  float previousY = 0;
  for (int slot = first; slot <= last; ++slot) {
    const float x = buildings.gGoogleBillTopAreaX.Get(slot);
    const float y = buildings.gGoogleBillTopAreaY.Get(slot);
    const float px = x * pixelsPerMetre;
    const float py = y * pixelsPerMetre;
    // Nothing joins the last slot back to the first, so an outline closes only when its last slot
    // repeats the first. The first slot gets no circle: on such an outline a second circle at the
    // same place would cancel the other in XOR.
    if (slot > first) {
      if (highlighted) plan.Circle(px, py, 2, kSelectionColour);
      plan.Line(previousX, previousY, px, py, highlighted ? kSelectionColour : kOutlineColour);
    }
    if (highlighted) box.Widen(px, py);
    previousX = px;
    previousY = py;
    // Summed in metres and scaled once when the label is placed. A repeated closing point counts
    // twice in this mean.
    sumX += x;
    sumY += y;
    ++count;
  }
  if (count > 0) {
    plan.CurrentX = pixelsPerMetre * (sumX / count);
    plan.CurrentY = pixelsPerMetre * (sumY / count);
    plan.Print(QString::fromStdString(HeightLabel(buildings.gFlatTopHeight.Get(k))));
  }
  return box;
}

void DrawCornerSquares(Canvas& plan, float maxX, float minX, float maxY, float minY) {
  const float corners[4][2] = {{maxX, maxY}, {minX, maxY}, {maxX, minY}, {minX, minY}};
  for (const auto& corner : corners) {
    plan.FilledBox(corner[0] - 5, corner[1] - 5, corner[0] + 5, corner[1] + 5, kCornerColour);
  }
}

}  // namespace

std::string HeightLabel(float metres) { return FormatWithPattern(metres, "###0") + "m"; }

void DrawPlanBuildings(Canvas& plan, const BuildingTable& buildings, float pixelsPerMetre, int highlighted,
                       SelectionMarks& marks) {
  plan.Cls();
  plan.SetDrawMode(DrawMode::kCopyPen);
  plan.SetDrawWidth(2);
  plan.SetFontBold(true);
  plan.SetFontSize(14);
  plan.SetForeColor(kLabelColour);

  const int count = buildings.gEachTopAreaNumber;
  // An index outside the table becomes -1, which matches no k below, so the loop then draws the
  // valid buildings plainly.
  if (highlighted > count - 1 || highlighted < 0) highlighted = -1;

  for (int k = 0; k < count; ++k) {
    if (k == highlighted || !BuildingSlotsAreValid(buildings, k)) continue;
    DrawOutline(plan, buildings, k, pixelsPerMetre, false);
  }
  // If nothing valid is selected, marks is left untouched and still holds the box from an earlier
  // call.
  if (highlighted >= 0 && BuildingSlotsAreValid(buildings, highlighted)) {
    plan.SetDrawMode(DrawMode::kXorPen);
    const SelectionBox box = DrawOutline(plan, buildings, highlighted, pixelsPerMetre, true);
    MarkSelectionCorners(plan, box.maxX, box.minX, box.maxY, box.minY, marks);
  }
  plan.SetDrawMode(DrawMode::kCopyPen);
}

void MarkSelectionCorners(Canvas& plan, float maxX, float minX, float maxY, float minY, SelectionMarks& marks) {
  DrawCornerSquares(plan, maxX, minX, maxY, minY);
  // The fields are ordered maxX, maxY, minX, minY, unlike the parameters, so keep this order when
  // editing either.
  marks = {maxX, maxY, minX, minY};
}

// The squares vanish only if the canvas is in XOR mode. DrawPlanBuildings ends in copy mode, so
// the caller has to switch first.
void EraseSelectionCorners(Canvas& plan, const SelectionMarks& marks) {
  DrawCornerSquares(plan, marks.mMarkMaxX, marks.mMarkMinX, marks.mMarkMaxY, marks.mMarkMinY);
}

void ShiftPlanVertices(BuildingTable& buildings, int button, float pixelsPerMetre) {
  // In metres, so it grows with the zoom: at 3 pixels per metre the shift is 6 metres, 18 pixels
  // on the plan.
  const float distance = 2.0f * pixelsPerMetre;
  float dx = 0;
  float dy = 0;
  switch (button) {
    case 0: dx = -distance; break;  // "右へシフト"
    case 1: dy = distance; break;   // "下へシフト"
    case 2: dy = -distance; break;  // "上へシフト"
    case 3: dx = distance; break;   // "左へシフト"
    default: return;
  }
  // Runs over the whole vertex store and not building by building, so the outlines keep their
  // positions relative to one another.
  for (int slot = 0; slot < buildings.gTopAreaPointTotalNumber; ++slot) {
    buildings.gGoogleBillTopAreaX.Set(slot, buildings.gGoogleBillTopAreaX.Get(slot) + dx);
    buildings.gGoogleBillTopAreaY.Set(slot, buildings.gGoogleBillTopAreaY.Get(slot) + dy);
  }
}

}  // namespace umbrane
