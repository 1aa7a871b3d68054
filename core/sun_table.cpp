#include "core/sun_table.h"

#include <cmath>

#include "core/calendar_date.h"
#include "core/number_text.h"

namespace umbrane {
namespace {

// The sun table's own angle factors. The ray march has slightly different ones; results
// depend on each set to the last bit, so they must not be shared.
constexpr double kSunDegreesToRadians = 0.0174532925199433;
constexpr double kSunRadiansToDegrees = 57.2957795130824;
constexpr double kFullTurnRadians = 6.28318530717958;
constexpr double kQuarterTurnRadians = 1.570796326794895;
constexpr double kDaysPerYear = 365.25;
constexpr double kAxialTiltDegrees = 23.4;
constexpr double kMeridianDegrees = 135.0;
constexpr double kDegreesPerStep = 1.25;
constexpr int kStepOfSixOClock = 72;

}  // namespace

void BuildSunTableForDay(long dayOffset, double latitude, double longitude, SunTable& table) {
  const double day = static_cast<double>(dayOffset);
  // The negative of the sun's declination, in radians: +23.4 degrees at each December solstice.
  const double negDeclination =
      std::sin(day * kFullTurnRadians / kDaysPerYear + kQuarterTurnRadians) * kAxialTiltDegrees * kSunDegreesToRadians;
  const double phi = latitude * kSunDegreesToRadians;
  const double longitudeFromMeridian = longitude - kMeridianDegrees;

  const double sinPhi = std::sin(phi);
  const double cosPhi = std::cos(phi);
  const double tanDeclination = std::tan(negDeclination);

  for (int step = 0; step <= SunTable::kLastStep; ++step) {
    // Hour angle from the meridian plus 90 degrees: 90 at 12:00 on the 135 E meridian.
    const double hourAngle = longitudeFromMeridian + kDegreesPerStep * static_cast<double>(step - kStepOfSixOClock);
    const double hr = hourAngle * kSunDegreesToRadians;
    const double x = std::cos(hr);
    const double y = sinPhi * std::tan(hr) * std::cos(hr) + cosPhi * tanDeclination;

    double azimuth = std::atan(y / x) * kSunRadiansToDegrees;
    if (x < 0.0) {
      azimuth = azimuth + 180.0;
    } else if (x > 0.0 && y < 0.0) {
      azimuth = azimuth + 360.0;
    }
    const double elevation =
        std::atan((cosPhi * std::sin(hr) - sinPhi * tanDeclination) / std::sqrt(x * x + y * y)) * kSunRadiansToDegrees;

    table.gSunAzimuth.Set(step, static_cast<float>(azimuth));
    table.gSunElevation.Set(step, static_cast<float>(elevation));
  }
}

bool BuildSunTable(std::string_view dateText, std::string_view latitudeText, std::string_view longitudeText,
                   SunTable& table) {
  const std::optional<CalendarDate> date = ParseDateText(dateText);
  if (!date) return false;
  BuildSunTableForDay(DaysSinceSunEpoch(*date), LeadingNumber(latitudeText), LeadingNumber(longitudeText), table);
  return true;
}

}  // namespace umbrane
