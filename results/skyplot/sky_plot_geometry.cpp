/*
 * Converts sun table and horizon profile readings into positions on the two plots and decides
 * whether the sun counts as sunlit. Two angle senses meet here: stored azimuths run clockwise from
 * east, while the profile and the sky plot run counter-clockwise, so an azimuth is negated before
 * the horizon is looked up. The functions keep no state, and a table read outside its range yields
 * 0 instead of failing.
 */
#include "results/skyplot/sky_plot_geometry.h"

#include <cmath>
#include <numbers>

#include "core/numeric_rules.h"

namespace umbrane::skyplot {
namespace {

constexpr double kRadiansPerDegree = std::numbers::pi / 180.0;
// Fifteen units an hour over twelve five-minute steps.
constexpr double kChartUnitsPerStep = 1.25;

float ReadOrZero(std::span<const float> values, int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= values.size()) return 0.0F;
  return values[static_cast<std::size_t>(index)];
}

}  // namespace

// Direction 270 at elevation 30 gives radius 60 and lands at (0, -60), due south.
PlotPoint SkyPoint(double directionDegrees, double elevationDegrees) {
  const double radius = 90.0 - elevationDegrees;
  const double angle = directionDegrees * kRadiansPerDegree;
  return {radius * std::cos(angle), radius * std::sin(angle)};
}

// Azimuth 90 at elevation 60 gives (0, -30), the same point as SkyPoint(270, 60).
PlotPoint SunTrackPoint(float elevation, float azimuth) {
  const double radius = 90.0 - static_cast<double>(elevation);
  const double angle = static_cast<double>(azimuth) * kRadiansPerDegree;
  return {radius * std::cos(angle), -radius * std::sin(angle)};
}

double ChartX(int step) { return kChartUnitsPerStep * (step - kFirstChartStep); }

// Azimuth 90 becomes -90 and then 270, while -30 becomes 30; one added turn is enough for azimuths
// up to 360.
double SunPlotDirection(float azimuth) {
  const double direction = -static_cast<double>(azimuth);
  return direction < 0.0 ? direction + 360.0 : direction;
}

int HorizonDegree(double directionDegrees) {
  // A direction of 359.7 rounds to 360, which is the same heading as entry 0.
  const int degree = RoundHalfEvenToInt(directionDegrees);
  return degree == 360 ? 0 : degree;
}

float HorizonElevation(std::span<const float> horizonProfile, int degree) {
  return ReadOrZero(horizonProfile, degree);
}

float HorizonForSun(std::span<const float> horizonProfile, float azimuth) {
  return HorizonElevation(horizonProfile, HorizonDegree(SunPlotDirection(azimuth)));
}

bool IsSunlit(float elevation, float horizon) { return elevation > horizon; }

float SunTrack::ElevationAt(int step) const { return ReadOrZero(elevation, step); }

float SunTrack::AzimuthAt(int step) const { return ReadOrZero(azimuth, step); }

std::optional<ChartBar> ElevationBar(const SunTrack& sun, std::span<const float> horizonProfile, int step) {
  const float elevation = sun.ElevationAt(step);
  if (!(elevation > 0.0F)) return std::nullopt;
  ChartBar bar;
  // Step 144, noon, spans 118.5 to 119.75, and the next bar starts at 119.75.
  bar.left = kChartUnitsPerStep * (step - 46) - 4.0;
  bar.right = bar.left + kChartUnitsPerStep;
  bar.top = elevation;
  bar.sunlit = IsSunlit(elevation, HorizonForSun(horizonProfile, sun.AzimuthAt(step)));
  return bar;
}

std::vector<PlotPoint> HorizonRing(std::span<const float> horizonProfile) {
  std::vector<PlotPoint> ring;
  ring.reserve(361);
  for (int degree = 0; degree <= 360; ++degree) {
    const int readAt = degree == 360 ? 0 : degree;
    ring.push_back(SkyPoint(degree, HorizonElevation(horizonProfile, readAt)));
  }
  return ring;
}

std::optional<PlotPoint> ObstacleLabelAnchor(std::span<const float> horizonProfile) {
  // A running maximum from west through south to east: the label sits on the tallest
  // obstacle in the half of the sky the sun crosses, not merely the first one.
  float highest = 0.0F;
  std::optional<PlotPoint> anchor;
  for (int degree = 181; degree <= 360; ++degree) {
    const int readAt = degree == 360 ? 0 : degree;
    const float elevation = HorizonElevation(horizonProfile, readAt);
    if (elevation > highest) {
      highest = elevation;
      anchor = SkyPoint(degree, elevation);
    }
  }
  return anchor;
}

std::vector<PlotPoint> ChordCircle(double radius, int chords) {
  std::vector<PlotPoint> ring;
  // Guards the division below; callers get an empty ring, which draws nothing.
  if (chords <= 0) return ring;
  ring.reserve(static_cast<std::size_t>(chords) + 1);
  const double stepDegrees = 360.0 / chords;
  for (int i = 0; i <= chords; ++i) {
    // Computed from i rather than summed up, so rounding errors do not build up around the ring.
    const double angle = stepDegrees * i * kRadiansPerDegree;
    ring.push_back({radius * std::cos(angle), radius * std::sin(angle)});
  }
  return ring;
}

SunIconPlacement PlaceSunIcon(const SunTrack& sun, std::span<const float> horizonProfile,
                              float elevationMask, int step) {
  SunIconPlacement placement;
  const float elevation = sun.ElevationAt(step);
  // The mask is tested before the horizon: with a mask of 10, a sun at 8 is hidden even over open
  // ground.
  if (!(elevation > elevationMask)) return placement;
  const float azimuth = sun.AzimuthAt(step);
  const PlotPoint at = SkyPoint(SunPlotDirection(azimuth), elevation);
  placement.icon = IsSunlit(elevation, HorizonForSun(horizonProfile, azimuth)) ? SunIcon::kSunlit
                                                                                : SunIcon::kBehindObstacle;
  // With y pointing up, adding 4 raises the corner, so the sun's point falls inside the picture.
  placement.topLeft = {at.x - 4.0, at.y + 4.0};
  return placement;
}

PlotPoint HourLabelPosition(int hour) {
  // Two-digit numbers shift further left to stay centred: hour 12 is printed from 117, around its
  // line at 120.
  const double x = 15.0 * (hour - 4) - (hour < 10 ? 2.0 : 3.0);
  return {x, -1.0};
}

}  // namespace umbrane::skyplot
