/*
 * Draws the fixed overlays of the plan: two area frames, the scale bar with the compass, and the
 * sun arrow. The frames and compass use constant coordinates, while the bar and arrow take their
 * shapes from overlay_geometry and are drawn segment by segment. Coordinates count from the site
 * at the centre with y up. The functions set width, font and colour on the shared canvas and do
 * not restore them, so a later painter must set what it needs.
 */
#include "results/plan_overlays.h"

#include "core/site_model.h"
#include "platform/canvas.h"
#include "results/overlay_geometry.h"

namespace umbrane {

namespace {

void PrintAt(Canvas& plan, double x, double y, const QString& text) {
  plan.CurrentX = x;
  plan.CurrentY = y;
  plan.Print(text);
}

void SetText(Canvas& plan, double points, OleColor colour) {
  plan.SetFontSize(points);
  plan.SetFontBold(true);
  plan.SetForeColor(colour);
}

void DrawSegment(Canvas& plan, const results::PlanSegment& segment, OleColor colour) {
  plan.Line(segment.from.x, segment.from.y, segment.to.x, segment.to.y, colour);
}

}  // namespace

void DrawObstacleAreaFrame(Canvas& plan) {
  plan.SetDrawWidth(2);
  plan.Box(-360, -300, 360, 300, 0x64C864);
  SetText(plan, 12, 0x00C000);
  PrintAt(plan, -320, 290, QStringLiteral("障害物エリア"));
}

void DrawPredictionAreaFrame(Canvas& plan) {
  plan.SetDrawWidth(2);
  // Both half-sizes are 0.4 times those of the obstacle frame: 144 of 360 and 120 of 300.
  plan.Box(-144, -120, 144, 120, 0x3232C8);
  SetText(plan, 12, 0x7070C0);
  PrintAt(plan, -120, 110, QStringLiteral("日照予測エリア"));
}

void DrawScaleBarAndCompass(Canvas& plan, const ZoomTable& zoom, int step, float pixelsPerMetre) {
  const results::ScaleBarGeometry bar =
      results::ComputeScaleBar(step, pixelsPerMetre, zoom.gPlanScaleBarLength.Get(step));
  // OleColor keeps blue in the high byte, so this is RGB(0, 0, 200).
  constexpr OleColor kBarColour = 0xC80000;
  plan.SetDrawWidth(2);
  DrawSegment(plan, bar.bar, kBarColour);
  for (const results::PlanSegment& tick : bar.ticks) DrawSegment(plan, tick, kBarColour);
  SetText(plan, 12, 0xE00000);
  // The guard keeps the label table from being read for a step outside 0..40.
  if (bar.hasCaption) {
    PrintAt(plan, -250, -245, QString::fromStdString(zoom.gPlanScaleBarLabel.Get(step)));
  }

  plan.SetDrawWidth(1);
  constexpr OleColor kArrowColour = 0x00C800;
  // Two crossed arrows meet at (-330, 200). North ends at y = 250, the higher value, because y
  // grows upward.
  plan.Line(-330, 150, -330, 250, kArrowColour);
  plan.Line(-330, 250, -338, 240, kArrowColour);
  plan.Line(-330, 250, -322, 240, kArrowColour);
  plan.Line(-350, 200, -310, 200, kArrowColour);
  plan.Line(-310, 200, -320, 210, kArrowColour);
  plan.Line(-310, 200, -320, 190, kArrowColour);
  SetText(plan, 12, 0x00A000);
  PrintAt(plan, -335, 275, QStringLiteral("N"));
  PrintAt(plan, -300, 210, QStringLiteral("E"));

  SetText(plan, 24, 0x90A090);
  PrintAt(plan, 0, 290, QStringLiteral("北"));
  PrintAt(plan, 0, -260, QStringLiteral("南"));
  PrintAt(plan, 320, 0, QStringLiteral("東"));
  PrintAt(plan, -350, 0, QStringLiteral("西"));
}

void DrawSunDirectionArrow(Canvas& plan, const SunTable& sun, int t) {
  // A time step outside the table returns before any canvas setting is changed.
  if (t < 0 || t >= SunTable::kSteps) return;
  const results::SunArrowGeometry arrow = results::ComputeSunArrow(sun.gSunAzimuth.Get(t));
  plan.SetDrawWidth(2);
  DrawSegment(plan, arrow.shaft, kSunArrowColour);
  DrawSegment(plan, arrow.headB, kSunArrowColour);
  DrawSegment(plan, arrow.headC, kSunArrowColour);
  plan.SetDrawWidth(1);
  // Only the colour is set here, so the caption uses the font size and weight left by whatever was
  // drawn before.
  plan.SetForeColor(0x6060B0);
  PrintAt(plan, arrow.caption.x, arrow.caption.y, QStringLiteral("日照方向"));
}

}  // namespace umbrane
