/*
 * Paints the layers of the elevation chart and the sky plot, each function adding one layer in
 * plot units to a canvas whose scale has been set beforehand. None of them clears the canvas, so
 * the caller's order decides what covers what. Font, text colour and draw mode are canvas state
 * that outlasts a call, and the obstacle label depends on what the polar grid left there.
 */
#include "results/skyplot/sky_plot_layers.h"

#include <QString>

#include "platform/canvas.h"
#include "platform/colors.h"

namespace umbrane::skyplot {
namespace {

// Text colours are the window's own 0x00BBGGRR values.
constexpr OleColor kBlueText = 0xFF0000;
constexpr OleColor kChartTitleText = 0xF00000;
// Blue comes first in this layout, so this is RGB(176, 96, 96).
constexpr OleColor kObstacleLabelText = 0x6060B0;

constexpr OleColor kGridBlue = Rgb(0, 0, 255);
constexpr OleColor kSunlitBar = Rgb(255, 255, 0);
constexpr OleColor kShadedBar = Rgb(0, 0, 200);
constexpr OleColor kMaskBand = Rgb(200, 200, 200);
constexpr OleColor kTrackPink = Rgb(255, 150, 150);
constexpr OleColor kObstacleRed = Rgb(200, 0, 0);
constexpr OleColor kMaskOlive = Rgb(150, 150, 0);
constexpr OleColor kCursorCyan = Rgb(0, 255, 255);

void UseFont(Canvas& canvas, double points, bool bold, OleColor color) {
  canvas.SetFontSize(points);
  canvas.SetFontBold(bold);
  canvas.SetForeColor(color);
}

// The point is the top left corner of the text: a legend caption printed at y 87 starts level with
// its sample box, which spans 82 to 87.
void PrintAt(Canvas& canvas, double x, double y, const QString& text) {
  canvas.CurrentX = x;
  canvas.CurrentY = y;
  canvas.Print(text);
}

// Draws no closing chord of its own; a ring closes because its list ends on the starting point.
// Fewer than two points draw nothing.
void PaintPolyline(Canvas& canvas, const std::vector<PlotPoint>& points, OleColor color) {
  for (std::size_t i = 1; i < points.size(); ++i) {
    canvas.Line(points[i - 1].x, points[i - 1].y, points[i].x, points[i].y, color);
  }
}

}  // namespace

// The negative height turns y upward: the chart shows x from -20 to 260 and y from 95 down to -15.
void SetChartScale(Canvas& chart) { chart.Scale(-20.0, 95.0, 280.0, -110.0); }

void SetSkyPlotScale(Canvas& sky) { sky.Scale(-100.0, 100.0, 200.0, -200.0); }

void PaintElevationBars(Canvas& chart, const SkyPlotInputs& inputs) {
  UseFont(chart, 10.0, false, kBlueText);
  for (int step = kFirstChartStep; step <= kLastChartStep; ++step) {
    const auto bar = ElevationBar(inputs.sun, inputs.horizonProfile, step);
    if (!bar) continue;
    chart.FilledBox(bar->left, 0.0, bar->right, bar->top, bar->sunlit ? kSunlitBar : kShadedBar);
  }
  // The mask band goes over the bars: a sun below it counts as hidden whatever the bar says.
  chart.FilledBox(0.0, 0.0, 240.0, inputs.elevationMask, kMaskBand);

  // The caption at y 7 has to follow the mask band, which would otherwise paint over it.
  chart.SetForeColor(kChartTitleText);
  PrintAt(chart, 100.0, 7.0, QStringLiteral("仰角マスク"));
  chart.FilledBox(32.0, 82.0, 42.0, 87.0, kSunlitBar);
  PrintAt(chart, 45.0, 87.0, QStringLiteral("日照常態"));
  chart.FilledBox(75.0, 82.0, 85.0, 87.0, kShadedBar);
  PrintAt(chart, 88.0, 87.0, QStringLiteral("日陰常態"));

  UseFont(chart, 12.0, true, kChartTitleText);
  PrintAt(chart, 160.0, 87.0, QStringLiteral("日照の時間変化"));
}

void PaintSunTrack(Canvas& sky, const SkyPlotInputs& inputs) {
  for (int step = 0; step <= kLastTrackStep; ++step) {
    const float elevation = inputs.sun.ElevationAt(step);
    // Skips the night, and also steps beyond the table, which read as 0.
    if (!(elevation > 0.0F)) continue;
    const PlotPoint at = SunTrackPoint(elevation, inputs.sun.AzimuthAt(step));
    sky.Circle(at.x, at.y, 0.5, kTrackPink);
  }
}

void PaintChartFrame(Canvas& chart) {
  UseFont(chart, 10.0, false, kBlueText);
  for (const double y : {0.0, 30.0, 60.0, 90.0}) chart.Line(0.0, y, 240.0, y, kGridBlue);
  // At 15 units an hour from 04:00 these lines mark 04:00, 06:00, 12:00, 18:00 and 20:00.
  for (const double x : {0.0, 30.0, 120.0, 210.0, 240.0}) chart.Line(x, 0.0, x, 90.0, kGridBlue);

  chart.SetFontSize(12.0);
  PrintAt(chart, -5.0, 4.0, QStringLiteral("0"));
  PrintAt(chart, -8.0, 34.0, QStringLiteral("30"));
  PrintAt(chart, -8.0, 64.0, QStringLiteral("60"));
  PrintAt(chart, -8.0, 94.0, QStringLiteral("90"));
  PrintAt(chart, -17.0, 70.0, QStringLiteral("高"));
  PrintAt(chart, -17.0, 63.0, QStringLiteral("度"));
  PrintAt(chart, -17.0, 54.0, QStringLiteral("角"));
  PrintAt(chart, -19.0, 47.0, QStringLiteral("(度)"));
  for (int hour = 4; hour <= 20; ++hour) {
    const PlotPoint at = HourLabelPosition(hour);
    PrintAt(chart, at.x, at.y, QString::number(hour));
  }
  PrintAt(chart, 110.0, -8.0, QStringLiteral("時刻"));
}

void PaintPolarGrid(Canvas& sky) {
  UseFont(sky, 10.0, false, kBlueText);
  // The circles stand for elevations 0, 30 and 60, since radius is 90 minus elevation; that is why
  // the numbers below fall from 90 at the centre to 0 at the rim.
  for (const double radius : {90.0, 60.0, 30.0}) PaintPolyline(sky, ChordCircle(radius, 90), kGridBlue);
  sky.Line(-90.0, 0.0, 90.0, 0.0, kGridBlue);
  sky.Line(0.0, -90.0, 0.0, 90.0, kGridBlue);

  sky.SetFontSize(12.0);
  PrintAt(sky, -2.0, 98.0, QStringLiteral("北"));
  PrintAt(sky, -3.0, -92.0, QStringLiteral("南"));
  PrintAt(sky, -98.0, 4.0, QStringLiteral("西"));
  PrintAt(sky, 92.0, 0.0, QStringLiteral("東"));
  PrintAt(sky, 2.0, 8.0, QStringLiteral("90"));
  PrintAt(sky, 32.0, 8.0, QStringLiteral("60"));
  PrintAt(sky, 62.0, 8.0, QStringLiteral("30"));
  PrintAt(sky, 91.0, 8.0, QStringLiteral("0"));

  // Bold stays on after this title, and PaintObstacleHorizon prints its label with it.
  sky.SetFontBold(true);
  PrintAt(sky, 50.0, 95.0, QStringLiteral("太陽光跡"));
}

void PaintObstacleHorizon(Canvas& sky, std::span<const float> horizonProfile) {
  sky.SetDrawWidth(1);
  PaintPolyline(sky, HorizonRing(horizonProfile), kObstacleRed);
  if (const auto anchor = ObstacleLabelAnchor(horizonProfile)) {
    // In whatever font the grid left: 12 pt bold.
    sky.SetForeColor(kObstacleLabelText);
    // The label starts left of and below the obstacle: an anchor at (0, -60) prints from (-30,
    // -80).
    PrintAt(sky, anchor->x - 30.0, anchor->y - 20.0, QStringLiteral("障害物"));
  }
}

void PaintMaskCircle(Canvas& sky, float elevationMask) {
  // A mask of 10 draws a circle of radius 80, and a sun plotted outside it is below the mask.
  PaintPolyline(sky, ChordCircle(90.0 - static_cast<double>(elevationMask), 360), kMaskOlive);
}

// Calling this twice with the same x restores the pixels, so the caller has to remember where the
// line stands. Copy mode is set again at the end, or later layers would be XORed onto the chart.
void ToggleTimeCursor(Canvas& chart, double x) {
  chart.SetDrawMode(DrawMode::kXorPen);
  chart.Line(x, 0.0, x, 90.0, kCursorCyan);
  chart.SetDrawMode(DrawMode::kCopyPen);
}

}  // namespace umbrane::skyplot
