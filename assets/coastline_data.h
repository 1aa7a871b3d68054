#pragma once
// The coastline resource of the map-of-Japan picker: polylines of longitude/latitude points
// (see assets/data/README.md for the text format and the data's origin). GUI-free: the
// picker's painter reads the text from the program's resources and draws the polylines.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace umbrane {

struct GeoPoint {
  double longitude = 0;  // degrees, east positive
  double latitude = 0;   // degrees, north positive
};

struct GeoBounds {
  double west = 0;
  double east = 0;
  double south = 0;
  double north = 0;

  bool Contains(GeoPoint point) const {
    return point.longitude >= west && point.longitude <= east && point.latitude >= south &&
           point.latitude <= north;
  }
};

struct CoastlinePolyline {
  std::vector<GeoPoint> points;  // at least two
  GeoBounds bounds;              // the smallest box holding every point

  bool IsClosed() const;  // first and last point equal: an island's ring
};

struct CoastlineData {
  std::vector<CoastlinePolyline> polylines;
  GeoBounds bounds;  // of all polylines together
};

struct CoastlineParseResult {
  std::optional<CoastlineData> data;
  int errorLine = 0;  // 1-based line of the first fault when data is empty
  std::string error;
};

// Reads the whole text before returning anything: a point outside -180..180 / -90..90, a
// line that is not two numbers, a polyline of fewer than two points, or a text without any
// polyline gives no data and names the line at fault.
CoastlineParseResult ParseCoastline(std::string_view text);

}  // namespace umbrane
