// The coastline text of the map picker. A text gives no data and the line at fault, or
// polylines of two or more points inside -180..180 / -90..90 with bounds that hold exactly
// their points; written out in the same format, the data reads back the same.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "assets/coastline_data.h"
#include "fuzz_check.h"

namespace {

using namespace umbrane;

// Compares exactly, without a tolerance: bounds are copies of point coordinates, not computed
// values, so no rounding can creep in.
bool SameBounds(const GeoBounds& a, const GeoBounds& b) {
  return a.west == b.west && a.east == b.east && a.south == b.south && a.north == b.north;
}

// Puts each polyline under its own '>' line, so that neighbours do not merge when read back. The
// '#' line is one the parser has to skip.
std::string TextOf(const CoastlineData& data) {
  std::string text = "# written back\n";
  char line[64];
  for (const CoastlinePolyline& polyline : data.polylines) {
    text += ">\n";
    for (const GeoPoint& point : polyline.points) {
      // Seventeen significant digits bring a double back to the same value. Two numbers of at most
      // 24 characters, with the blank, the newline and the terminator, take 51 of the 64 bytes.
      std::snprintf(line, sizeof line, "%.17g %.17g\n", point.longitude, point.latitude);
      text += line;
    }
  }
  return text;
}

void CheckPolyline(const CoastlinePolyline& polyline, const GeoBounds& all) {
  UMBRANE_FUZZ_CHECK(polyline.points.size() >= 2);
  GeoBounds tight{polyline.points[0].longitude, polyline.points[0].longitude, polyline.points[0].latitude,
                  polyline.points[0].latitude};
  for (const GeoPoint& point : polyline.points) {
    UMBRANE_FUZZ_CHECK(point.longitude >= -180 && point.longitude <= 180);
    UMBRANE_FUZZ_CHECK(point.latitude >= -90 && point.latitude <= 90);
    UMBRANE_FUZZ_CHECK(polyline.bounds.Contains(point) && all.Contains(point));
    tight = {std::min(tight.west, point.longitude), std::max(tight.east, point.longitude),
             std::min(tight.south, point.latitude), std::max(tight.north, point.latitude)};
  }
  // Contains above also accepts a box that is too large; comparing with the box rebuilt from the
  // points alone rejects it.
  UMBRANE_FUZZ_CHECK(SameBounds(tight, polyline.bounds));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const CoastlineParseResult result = ParseCoastline(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!result.data) {
    UMBRANE_FUZZ_CHECK(!result.error.empty() && result.errorLine >= 0);
    return 0;
  }
  for (const CoastlinePolyline& polyline : result.data->polylines) CheckPolyline(polyline, result.data->bounds);

  const CoastlineParseResult back = ParseCoastline(TextOf(*result.data));
  UMBRANE_FUZZ_CHECK(back.data.has_value());
  // Has to hold before the loop, which uses k as the index into both lists.
  UMBRANE_FUZZ_CHECK(back.data->polylines.size() == result.data->polylines.size());
  for (std::size_t k = 0; k < back.data->polylines.size(); ++k) {
    const auto& written = result.data->polylines[k].points;
    const auto& read = back.data->polylines[k].points;
    // Giving both ends of both ranges makes a different number of points a mismatch too.
    UMBRANE_FUZZ_CHECK(std::equal(written.begin(), written.end(), read.begin(), read.end(),
                                  [](const GeoPoint& a, const GeoPoint& b) {
                                    return a.longitude == b.longitude && a.latitude == b.latitude;
                                  }));
  }
  UMBRANE_FUZZ_CHECK(SameBounds(back.data->bounds, result.data->bounds));
  return 0;
}
