#pragma once
// The fixed decorations of the main window's plan view: the two area frames, the scale bar
// with the compass, and the sun-direction arrow of a one-time result. They draw at fixed
// pixel places of the plan view's user scale (site at the origin, y up) in copy mode and
// set every drawing attribute they use, except the arrow's caption, which keeps the text
// size and weight in force (the one-time title's 14 pt bold).

namespace umbrane {

class Canvas;
struct ZoomTable;
struct SunTable;

void DrawObstacleAreaFrame(Canvas& plan);
void DrawPredictionAreaFrame(Canvas& plan);

// step is the zoom step (0..40); pixelsPerMetre the plan's current scale. Leaves line
// width 1, 24 pt bold and the compass-letter colour.
void DrawScaleBarAndCompass(Canvas& plan, const ZoomTable& zoom, int step, float pixelsPerMetre);

// t is a time step of the sun table; a step outside 0..300 draws nothing.
void DrawSunDirectionArrow(Canvas& plan, const SunTable& sun, int t);

// The arrow's colour: the low three bytes of the value the drawing was designed with.
inline constexpr unsigned kSunArrowColour = 0x0600F0;  // RGB(240, 0, 6)

}  // namespace umbrane
