/*
 * Applies one range check to site positions in two ways. Optional input that fails gives nothing,
 * so the caller can tell; header text that fails becomes 0, which looks the same as a real 0.
 */
#include "core/site_range.h"

#include <cmath>

#include "core/number_text.h"

namespace umbrane {
namespace {

bool IsWithin(double degrees, double highest) {
  return std::isfinite(degrees) && degrees >= 0.0 && degrees <= highest;
}

std::optional<float> FloatWithin(std::optional<double> degrees, double highest) {
  // The test runs on the double: 90.000000001 is refused, although as a float it would round to
  // exactly 90.
  if (!degrees || !IsWithin(*degrees, highest)) return std::nullopt;
  return static_cast<float>(*degrees);
}

float DegreesOf(std::string_view text, double highest) {
  const double degrees = LeadingNumber(text);
  return IsWithin(degrees, highest) ? static_cast<float>(degrees) : 0.0f;
}

}  // namespace

bool IsSiteLatitude(double degrees) { return IsWithin(degrees, kHighestSiteLatitude); }
bool IsSiteLongitude(double degrees) { return IsWithin(degrees, kHighestSiteLongitude); }

std::optional<float> SiteLatitude(std::optional<double> degrees) {
  return FloatWithin(degrees, kHighestSiteLatitude);
}
std::optional<float> SiteLongitude(std::optional<double> degrees) {
  return FloatWithin(degrees, kHighestSiteLongitude);
}

float SiteLatitudeOf(std::string_view text) { return DegreesOf(text, kHighestSiteLatitude); }
float SiteLongitudeOf(std::string_view text) { return DegreesOf(text, kHighestSiteLongitude); }

}  // namespace umbrane
