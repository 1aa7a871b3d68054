#pragma once
// The one rule for where a site may lie: latitude 0..90 degrees north and longitude
// 0..180 degrees east, finite. The header boxes, the settings and project readers and the
// scenario runner all ask here, so a position one of them accepts is one every other
// accepts too.

#include <optional>
#include <string_view>

namespace umbrane {

inline constexpr double kHighestSiteLatitude = 90.0;
inline constexpr double kHighestSiteLongitude = 180.0;

bool IsSiteLatitude(double degrees);
bool IsSiteLongitude(double degrees);

// The degrees as the float a site is kept in, when they lie in the range; else nothing.
// Readers decide on the value read, before it is rounded to a float.
std::optional<float> SiteLatitude(std::optional<double> degrees);
std::optional<float> SiteLongitude(std::optional<double> degrees);

// The degrees a computation takes from a header box's text: its leading number (0 when it
// holds none), and 0 when that lies outside the range, as the box itself would reset it.
float SiteLatitudeOf(std::string_view text);
float SiteLongitudeOf(std::string_view text);

}  // namespace umbrane
