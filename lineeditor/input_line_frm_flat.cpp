// The flat view: the roofs as plan footprints in metres at the fitted zoom step, with their
// heights, the scale bar and the north arrow; the north-up variant the dial asks for; and
// the corner squares that frame a highlighted outline in both views.
#include <cmath>

#include "buildings/plan_pixels.h"
#include "lineeditor/input_line_frm.h"
#include "lineeditor/view_drawing.h"
#include "obliqueedit/geometry/angle_units.h"
#include "obliqueedit/geometry/flat_zoom_table.h"
#include "obliqueedit/geometry/height_texts.h"
#include "obliqueedit/geometry/oblique_view_geometry.h"
#include "obliqueedit/geometry/tilted_projection.h"
#include "platform/picture_box.h"

namespace umbrane {
namespace {

// Each stored plan point is multiplied by the display rate of the zoom step in force and drawn
// straight onto PhotoPic's canvas. ShowFlatLineMap fits the step first,
// RedrawFlatViewAtCurrentZoom keeps it; both then draw the map, the bar and the arrow. The rate
// stays in state_.pFlatMapRate, where the mouse handlers take it for hit tests and drags, so a map
// has to be drawn before they run. The turned variant is a separate path that marks no selection.
constexpr OleColor kRotatedFootprintColour = 0xFF80FF;
constexpr OleColor kScaleBarColour = Rgb(0, 0, 200);
// An OleColor keeps blue in the high byte and red in the low one: 0xC00000 is a dark blue, and
// kNorthColour's 0xB000 a green.
constexpr OleColor kScaleCaptionColour = 0xC00000;
constexpr OleColor kNorthColour = 0xB000;
// White in XOR inverts whatever lies beneath, so the squares show on any background.
constexpr OleColor kCornerColour = Rgb(255, 255, 255);

// A small square at each corner of the box that frames a highlighted outline.
void DrawCornerSquares(Canvas& picture, float maxX, float minX, float maxY, float minY) {
  // Each square reaches 5 view units either side of its corner at any zoom: (100, 40) gives a box
  // from (105, 45) to (95, 35).
  const float corners[4][2] = {{maxX, maxY}, {minX, maxY}, {maxX, minY}, {minX, minY}};
  for (const auto& corner : corners) {
    picture.Box(corner[0] + 5, corner[1] + 5, corner[0] - 5, corner[1] - 5, kCornerColour);
  }
}

// The roof index is used unchecked; callers pass only roofs that BuildingSlotsAreValid has
// accepted.
void PrintHeightLabel(Canvas& picture, const BuildingTable& lines, int roof, double x, double y) {
  picture.CurrentX = x;
  picture.CurrentY = y;
  picture.Print(QString::fromStdString(FlatHeightLabel(lines.gFlatTopHeight[roof])));
}

// The label sits at the mean of the footprint's stored plan points, drawn at `rate`; the
// closing copy is one of them, so the first vertex counts twice.
void PrintHeightLabelAtMean(Canvas& picture, const BuildingTable& lines, int roof, double rate) {
  const int start = lines.gEachTopAreaStartNum[roof];
  const int count = lines.gEachTopAreaPointNum[roof];
  // An empty footprint gets no label, which also keeps the division below from dividing by zero.
  if (count <= 0) return;
  double sumX = 0.0;
  double sumY = 0.0;
  for (int slot = start; slot < start + count; ++slot) {
    sumX += lines.gFlatTopAreaX[slot];
    sumY += lines.gFlatTopAreaY[slot];
  }
  // A closed square (0,0), (10,0), (10,10), (0,10), (0,0) sums to 20 and 20 over 5 points: the
  // mean is (4, 4), and at rate 2 the label goes to (8, 8).
  PrintHeightLabel(picture, lines, roof, rate * (sumX / count), rate * (sumY / count));
}

}  // namespace

// Draws in whatever mode the caller has set, so XOR must be in force if the squares are to be
// erasable. The limits are kept because the outline may have moved by the time they are erased.
void InputLineFrm::MarkEditorSelectionCorners(float maxX, float minX, float maxY, float minY) {
  DrawCornerSquares(PhotoPic->canvas(), maxX, minX, maxY, minY);
  state_.mCornerMaxX = maxX;
  state_.mCornerMaxY = maxY;
  state_.mCornerMinX = minX;
  state_.mCornerMinY = minY;
}

// Pairs with one marking: a second call without a new marking would bring the squares back.
void InputLineFrm::EraseEditorSelectionCorners() {
  // The squares are drawn in XOR: drawing them again where they were removes them.
  DrawCornerSquares(PhotoPic->canvas(), state_.mCornerMaxX, state_.mCornerMinX, state_.mCornerMaxY,
                    state_.mCornerMinY);
}

void InputLineFrm::ShowFlatLineMap(int index) {
  FlatZoomState& zoom = TheFlatZoom();
  // The fit has to come first, since both the map and the bar read the step it stores.
  zoom.gFlatScaleNum = static_cast<std::int16_t>(AutoFitFlatScale(zoom.gFlatScaleTable, state_.lines));
  DrawFlatMap(index);
  DrawFlatScaleBar(zoom.gFlatScaleNum);
  DrawNorthArrow();
}

// Serves the zoom clicks; fitting here would undo the step just chosen.
void InputLineFrm::RedrawFlatViewAtCurrentZoom() {
  DrawFlatMap(state_.pActiveTopArea);
  DrawFlatScaleBar(TheFlatZoom().gFlatScaleNum);
  DrawNorthArrow();
}

void InputLineFrm::DrawFlatMap(int index) {
  Canvas& picture = PhotoPic->canvas();
  DrawViewCaption(picture, QStringLiteral("平面図表示"));
  picture.SetFontSize(14);
  picture.SetForeColor(kViewCaptionColour);

  const FlatZoomState& zoom = TheFlatZoom();
  // The step indexes the table directly, so it must already be valid. At rate 2 the plan point
  // (10, 5) lands at (20, 10).
  state_.pFlatMapRate = zoom.gFlatScaleTable.gDisplayScaleTable[zoom.gFlatScaleNum];
  const float rate = state_.pFlatMapRate;
  const BuildingTable& lines = state_.lines;
  for (int roof = 0; roof < lines.gEachTopAreaNumber; ++roof) {
    // The highlighted roof is left for last: plain lines under its XOR lines would alter their
    // colour and remain after an erase.
    if (roof == index || !BuildingSlotsAreValid(lines, roof)) continue;
    const int start = lines.gEachTopAreaStartNum[roof];
    const int last = start + lines.gEachTopAreaPointNum[roof] - 1;
    // Each slot is joined to the one before it, and the closing copy completes the ring: five
    // slots give a square's four sides.
    for (int slot = start + 1; slot <= last; ++slot) {
      picture.Line(lines.gFlatTopAreaX[slot - 1] * rate, lines.gFlatTopAreaY[slot - 1] * rate,
                   lines.gFlatTopAreaX[slot] * rate, lines.gFlatTopAreaY[slot] * rate, kRoofLineColour);
    }
    PrintHeightLabelAtMean(picture, lines, roof, rate);
  }
  // Without a roof to highlight, no squares are marked and the pen is not switched to XOR.
  if (!BuildingSlotsAreValid(lines, index)) return;
  // The highlight is drawn in XOR and left so: the vertex drag erases by drawing again.
  picture.SetDrawMode(DrawMode::kXorPen);
  SelectionBox box;  // in view units
  const int start = lines.gEachTopAreaStartNum[index];
  const int last = start + lines.gEachTopAreaPointNum[index] - 1;
  for (int slot = start; slot <= last; ++slot) {
    const float x = lines.gFlatTopAreaX[slot] * rate;
    const float y = lines.gFlatTopAreaY[slot] * rate;
    // The first point and its closing copy coincide, and two XOR circles there would cancel out;
    // skipping the first leaves one.
    if (slot > start) {
      picture.Circle(x, y, 2, kSelectedLineColour);
      picture.Line(lines.gFlatTopAreaX[slot - 1] * rate, lines.gFlatTopAreaY[slot - 1] * rate, x, y,
                   kSelectedLineColour);
    }
    box.Widen(x, y);
  }
  PrintHeightLabelAtMean(picture, lines, index, rate);
  MarkEditorSelectionCorners(box.maxX, box.minX, box.maxY, box.minY);
}

void InputLineFrm::DrawFlatScaleBar(int step) {
  if (step < 0 || step > 40) return;
  Canvas& picture = PhotoPic->canvas();
  const ZoomTable& table = TheFlatZoom().gFlatScaleTable;
  // Using the footprints' own rate keeps the bar true to them: 50 m at rate 2 is 100 units.
  const double length = static_cast<double>(table.gPlanScaleBarLength[step]) * table.gDisplayScaleTable[step];
  picture.Line(-340, -310, -340 + length, -310, kScaleBarColour);
  for (int tick = 0; tick <= 5; ++tick) {
    // Six ticks bound five equal parts; a length of 100 puts them at -340, -320 and so on to -240.
    const double x = -340 + tick * 0.2 * length;
    picture.Line(x, -310, x, -300, kScaleBarColour);
  }
  picture.SetForeColor(kScaleCaptionColour);
  picture.CurrentX = -270;
  picture.CurrentY = -280;
  picture.Print(QString::fromStdString(table.gPlanScaleBarLabel[step]));
}

void InputLineFrm::DrawNorthArrow() {
  Canvas& picture = PhotoPic->canvas();
  // The y axis points up, so 280 is the arrow's tip and the cross stroke at 230 halves the shaft.
  picture.Line(-330, 280, -330, 180, kNorthColour);
  picture.Line(-330, 280, -340, 260, kNorthColour);
  picture.Line(-330, 280, -320, 260, kNorthColour);
  picture.Line(-360, 230, -300, 230, kNorthColour);
  picture.SetForeColor(kNorthColour);
  picture.SetFontBold(true);
  picture.SetFontSize(14);
  picture.CurrentX = -335;
  picture.CurrentY = 300;
  picture.Print(QStringLiteral("N"));
}

void InputLineFrm::DrawRotatedFlatMap() {
  Canvas& picture = PhotoPic->canvas();
  picture.Cls();
  const BuildingTable& lines = state_.lines;
  // The picture is cleared before this test, so an empty table leaves it blank.
  if (lines.gEachTopAreaNumber <= 0) return;
  picture.SetFontBold(true);
  picture.SetFontSize(14);
  picture.SetForeColor(kViewCaptionColour);
  // DrawFlatMap may have left the pen in XOR, where overlapping lines would cancel each other.
  picture.SetDrawMode(DrawMode::kCopyPen);
  const FlatZoomState& zoom = TheFlatZoom();
  state_.pFlatMapRate = zoom.gFlatScaleTable.gDisplayScaleTable[zoom.gFlatScaleNum];
  const double rate = state_.pFlatMapRate;
  const double angle = TheObliqueViewState().geometry.gNorthAngle * kDegreesToRadians;
  const double sine = std::sin(angle);
  const double cosine = std::cos(angle);
  for (int roof = 0; roof < lines.gEachTopAreaNumber; ++roof) {
    if (!BuildingSlotsAreValid(lines, roof)) continue;
    const int start = lines.gEachTopAreaStartNum[roof];
    const int last = start + lines.gEachTopAreaPointNum[roof] - 1;
    double sumX = 0.0;
    double sumY = 0.0;
    double previousX = 0.0;
    double previousY = 0.0;
    for (int slot = start; slot <= last; ++slot) {
      double x = lines.gFlatTopAreaX[slot];
      double y = lines.gFlatTopAreaY[slot];
      // Only the local copies turn, about the plan origin; the stored points stay as they are.
      RotatePoint(x, y, 0.0, 0.0, sine, cosine);
      if (slot > start) picture.Line(previousX * rate, previousY * rate, x * rate, y * rate, kRotatedFootprintColour);
      previousX = x;
      previousY = y;
      sumX += x;
      sumY += y;
    }
    const int count = last - start + 1;
    // The mean is taken over the turned points, so the label follows its roof.
    if (count > 0) PrintHeightLabel(picture, lines, roof, rate * (sumX / count), rate * (sumY / count));
  }
}

}  // namespace umbrane
