#pragma once
// Where the point sunlight window puts things: the polar sky plot (zenith at the centre,
// horizon at radius 90, north up, east right) and the elevation-time chart (15 units an
// hour from 04:00). Plain arithmetic over the sun table and the horizon profile, so that it
// can be checked without a screen.

#include <optional>
#include <span>
#include <vector>

namespace umbrane::skyplot {

struct PlotPoint {
  double x = 0.0;
  double y = 0.0;
};

// Time steps of the chart and the slider: 04:00 .. 20:00 in 5-minute steps.
inline constexpr int kFirstChartStep = 48;
inline constexpr int kLastChartStep = 240;
// Steps of the sun track: the whole day.
inline constexpr int kLastTrackStep = 288;

// A direction D (degrees counter-clockwise from east) at elevation e.
PlotPoint SkyPoint(double directionDegrees, double elevationDegrees);

// The sun of a step: its stored azimuth runs from east toward south, the plot's directions
// counter-clockwise, hence the mirrored y.
PlotPoint SunTrackPoint(float elevation, float azimuth);

// The chart's x of a time step.
double ChartX(int step);

// The plot direction of the sun, 0..360, from its stored azimuth.
double SunPlotDirection(float azimuth);

// The whole degree the horizon is read at for a direction: nearest, halves to even, and
// 360 read as 0.
int HorizonDegree(double directionDegrees);

// The obstacle elevation at a whole degree; directions outside the profile read 0.
float HorizonElevation(std::span<const float> horizonProfile, int degree);

// The obstacle elevation the sun of this azimuth stands against.
float HorizonForSun(std::span<const float> horizonProfile, float azimuth);

// Sunlit in this window means strictly above the obstacle horizon.
bool IsSunlit(float elevation, float horizon);

// The elevation bar of one chart step: covers 1.5 to 0.25 units left of the step's x, so
// neighbouring bars touch.
struct ChartBar {
  double left = 0.0;
  double right = 0.0;
  double top = 0.0;
  bool sunlit = false;
};

// The sun table as the window reads it.
struct SunTrack {
  std::span<const float> elevation;
  std::span<const float> azimuth;

  float ElevationAt(int step) const;
  float AzimuthAt(int step) const;
};

// The bar of a step, or none when the sun is not above the horizon line (e <= 0).
std::optional<ChartBar> ElevationBar(const SunTrack& sun, std::span<const float> horizonProfile, int step);

// The obstacle ring: P(0) .. P(360), the last one closing on P(0).
std::vector<PlotPoint> HorizonRing(std::span<const float> horizonProfile);

// Where "障害物" is printed from: the highest obstacle of the southern half (directions
// 181..360, the first of equal maxima), or none when nothing rises there.
std::optional<PlotPoint> ObstacleLabelAnchor(std::span<const float> horizonProfile);

// A circle about the zenith as straight chords, starting at (radius, 0) and going
// counter-clockwise; chords + 1 points, the last closing the ring.
std::vector<PlotPoint> ChordCircle(double radius, int chords);

// Where the slider puts the sun picture for a step.
enum class SunIcon { kHidden, kSunlit, kBehindObstacle };

struct SunIconPlacement {
  SunIcon icon = SunIcon::kHidden;
  PlotPoint topLeft;  // plot units; meaningful only when an icon shows
};

SunIconPlacement PlaceSunIcon(const SunTrack& sun, std::span<const float> horizonProfile,
                              float elevationMask, int step);

// The chart's hour number of a whole hour 4..20 and where it is printed.
PlotPoint HourLabelPosition(int hour);

}  // namespace umbrane::skyplot
