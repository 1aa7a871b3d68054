/*
 * Turns the stamp kept with a result into legend strings: both headers share the site rows and
 * differ only in which step indexes become times.
 */
#include "results/legend_header.h"

#include "core/clock_text.h"
#include "core/number_text.h"

namespace umbrane::results {

namespace {

// Length of one time step, so a step index of 144 becomes 43200 seconds, which is noon.
constexpr int kSecondsPerStep = 300;

LegendHeader SiteRows(const AreaResultStamp& stamp) {
  LegendHeader header;
  header.latitude = FormatTextBoxNumber(stamp.gCurrentLatitude);
  header.longitude = FormatTextBoxNumber(stamp.gCurrentLonditude);
  header.date = stamp.gComputeDate;
  header.mask = FormatTextBoxNumber(stamp.gElevationMask);
  return header;
}

}  // namespace

// endTime stays empty here, and the one-time layout does not read it.
LegendHeader OneTimeLegendHeader(const AreaResultStamp& stamp) {
  LegendHeader header = SiteRows(stamp);
  header.startTime = FormatSecondsHHMM(stamp.timeStep * kSecondsPerStep);
  return header;
}

LegendHeader MeanLegendHeader(const AreaResultStamp& stamp) {
  LegendHeader header = SiteRows(stamp);
  header.startTime = FormatSecondsHHMM(stamp.gStartTimeIndex * kSecondsPerStep);
  header.endTime = FormatSecondsHHMM(stamp.gEndTimeIndex * kSecondsPerStep);
  return header;
}

}  // namespace umbrane::results
