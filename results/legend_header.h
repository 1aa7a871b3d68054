#pragma once
// The text of a legend's header rows from the inputs the shown result was computed with,
// so a legend drawn after the site, date, mask or time slider changed still tells the truth
// about the cells beside it.

#include "core/area_result.h"
#include "results/legend_layout.h"

namespace umbrane::results {

// Latitude, longitude, date, mask and the one-time run's time step.
LegendHeader OneTimeLegendHeader(const AreaResultStamp& stamp);
// As above, with the daily window (first and last counted step) for the time row.
LegendHeader MeanLegendHeader(const AreaResultStamp& stamp);

}  // namespace umbrane::results
