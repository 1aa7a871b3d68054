#pragma once
// The one rule for where a site may lie: latitude 0..90 degrees north and longitude
// 0..180 degrees east, finite. The header boxes, the settings and project readers and the
// scenario runner all ask here, so a position one of them accepts is one every other
// accepts too.

#include <string_view>

namespace umbrane {

inline constexpr double kHighestSiteLatitude = 90.0;
inline constexpr double kHighestSiteLongitude = 180.0;

bool IsSiteLatitude(double degrees);
bool IsSiteLongitude(double degrees);

// The degrees a computation takes from a header box's text: its leading number (0 when it
// holds none), and 0 when that lies outside the range, as the box itself would reset it.
float SiteLatitudeOf(std::string_view text);
float SiteLongitudeOf(std::string_view text);

}  // namespace umbrane
