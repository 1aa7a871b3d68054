#pragma once
// The drawing layers of the point sunlight window, each on the canvas it belongs to: the
// elevation chart (x = 15 units an hour from 04:00, y = elevation) and the polar sky plot
// (zenith at the centre, horizon at radius 90). The window calls them in its own order;
// later layers draw over earlier ones.

#include <span>

#include "results/skyplot/sky_plot_geometry.h"

namespace umbrane {
class Canvas;
}

namespace umbrane::skyplot {

// What the layers draw from: the day's sun table, the obstacle horizon, the mask.
struct SkyPlotInputs {
  SunTrack sun;
  std::span<const float> horizonProfile;
  float elevationMask = 0.0F;
};

// The user scales of the two boxes: the chart spans x -20..260, y 95..-15; the sky plot
// x -100..100, y 100..-100.
void SetChartScale(Canvas& chart);
void SetSkyPlotScale(Canvas& sky);

// Chart: sunlit and shaded bars per step, the grey mask band, the legend and the title.
void PaintElevationBars(Canvas& chart, const SkyPlotInputs& inputs);
// Sky plot: a small circle at the sun of every step above the horizon line.
void PaintSunTrack(Canvas& sky, const SkyPlotInputs& inputs);
// Chart: the grid lines, elevation and hour labels.
void PaintChartFrame(Canvas& chart);
// Sky plot: the elevation rings, the axes, the compass letters and the title.
void PaintPolarGrid(Canvas& sky);
// Sky plot: the obstacle horizon ring and its "障害物" label.
void PaintObstacleHorizon(Canvas& sky, std::span<const float> horizonProfile);
// Sky plot: the elevation-mask ring.
void PaintMaskCircle(Canvas& sky, float elevationMask);

// Chart: the time cursor at chart x, drawn with the XOR pen so that drawing it again at the
// same place erases it; the chart is left in the copy pen.
void ToggleTimeCursor(Canvas& chart, double x);

}  // namespace umbrane::skyplot
