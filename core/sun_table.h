#pragma once
// The sun's position seen from the site at every 5-minute step of the computation date.
// The sun model is deliberately simple: a sinusoidal declination anchored at the December
// solstice of 2007, clock time taken as mean solar time of the 135 degrees east meridian,
// no equation of time and no refraction.

#include <string_view>

#include "core/site_model.h"

namespace umbrane {

// Fills steps 0..288 of the table for the day dayOffset days after 22 December 2007, at the
// given latitude and longitude (degrees). Steps 289..300 are not written.
void BuildSunTableForDay(long dayOffset, double latitude, double longitude, SunTable& table);

// The sun table of a computation start: the date text (gComputeDate) and the texts of the
// header's latitude and longitude boxes, each read as its leading number (0 when it holds
// none). Returns false, leaving the table untouched, when the date text is not a date.
bool BuildSunTable(std::string_view dateText, std::string_view latitudeText, std::string_view longitudeText,
                   SunTable& table);

}  // namespace umbrane
