// Date texts of the computation date and the sun table built from the header's three
// texts. The input is "date\nlatitude\nlongitude". A date that reads writes back as the
// same date; the sun table is built exactly when the date reads, and for a site the header
// accepts every step holds a finite sun position in range.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/calendar_date.h"
#include "fuzz_check.h"
#include "core/number_text.h"
#include "core/site_model.h"
#include "core/site_range.h"
#include "core/sun_table.h"

namespace {

std::string_view NextLine(std::string_view& text) {
  const std::size_t end = text.find('\n');
  const std::string_view line = text.substr(0, end);
  text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
  return line;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace umbrane;
  std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::string_view dateText = NextLine(text);
  const std::string_view latitudeText = NextLine(text);
  const std::string_view longitudeText = NextLine(text);

  const std::optional<CalendarDate> date = ParseDateText(dateText);
  if (date) {
    UMBRANE_FUZZ_CHECK(date->month >= 1 && date->month <= 12 && date->day >= 1 && date->day <= 31);
    UMBRANE_FUZZ_CHECK(ParseDateText(FormatDateText(*date)) == date);
    static_cast<void>(DaysSinceSunEpoch(*date));
  }

  SunTable sun;
  const bool built = BuildSunTable(dateText, latitudeText, longitudeText, sun);
  UMBRANE_FUZZ_CHECK(built == date.has_value());
  if (built && IsSiteLatitude(LeadingNumber(latitudeText)) && IsSiteLongitude(LeadingNumber(longitudeText))) {
    for (int step = 0; step <= SunTable::kLastStep; ++step) {
      const float elevation = sun.gSunElevation[step];
      const float azimuth = sun.gSunAzimuth[step];
      UMBRANE_FUZZ_CHECK(std::isfinite(elevation) && elevation >= -90.0f && elevation <= 90.0f);
      UMBRANE_FUZZ_CHECK(std::isfinite(azimuth) && azimuth >= 0.0f && azimuth <= 360.0f);
    }
  }
  return 0;
}
