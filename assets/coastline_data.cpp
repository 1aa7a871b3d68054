/*
 * Turns coastline text into polylines with their bounding boxes, or into one error with a line
 * number. ParseCoastline cuts the text into lines, ParsePoint reads a point through two TakeNumber
 * calls, and the points gather until a '>' line or the end of the text closes the polyline. The
 * string views only look into the caller's text, while the result owns its points. The bounds of
 * the whole data are joined last, from the finished polylines' boxes.
 */
#include "assets/coastline_data.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace umbrane {
namespace {

std::string_view TrimBlanks(std::string_view text) {
  const auto isBlank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
  while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
  return text;
}

// Reads one number at the start of `text` and drops it with the blanks after it.
std::optional<double> TakeNumber(std::string_view& text) {
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars also accepts "inf" and "nan". A NaN would slip through the range test in
  // ParsePoint, since both of its comparisons would be false.
  if (error != std::errc() || !std::isfinite(value)) return std::nullopt;
  text.remove_prefix(static_cast<std::size_t>(end - text.data()));
  text = TrimBlanks(text);
  return value;
}

std::optional<GeoPoint> ParsePoint(std::string_view line) {
  const std::optional<double> longitude = TakeNumber(line);
  if (!longitude) return std::nullopt;
  const std::optional<double> latitude = TakeNumber(line);
  // Text left over after two numbers, such as a third value, rejects the line.
  if (!latitude || !line.empty()) return std::nullopt;
  if (std::abs(*longitude) > 180 || std::abs(*latitude) > 90) return std::nullopt;
  return GeoPoint{*longitude, *latitude};
}

GeoBounds BoundsOf(const std::vector<GeoPoint>& points) {
  // Needs at least one point. Starting from it rather than from zeros keeps 0 out of the box:
  // longitudes 130 and 140 give west 130, not 0.
  GeoBounds bounds{points.front().longitude, points.front().longitude, points.front().latitude,
                   points.front().latitude};
  for (const GeoPoint& point : points) {
    bounds.west = std::min(bounds.west, point.longitude);
    bounds.east = std::max(bounds.east, point.longitude);
    bounds.south = std::min(bounds.south, point.latitude);
    bounds.north = std::max(bounds.north, point.latitude);
  }
  return bounds;
}

GeoBounds Union(const GeoBounds& a, const GeoBounds& b) {
  return {std::min(a.west, b.west), std::max(a.east, b.east), std::min(a.south, b.south),
          std::max(a.north, b.north)};
}

CoastlineParseResult Failure(int line, std::string message) {
  return {std::nullopt, line, std::move(message)};
}

}  // namespace

bool CoastlinePolyline::IsClosed() const {
  return points.size() > 2 && points.front().longitude == points.back().longitude &&
         points.front().latitude == points.back().latitude;
}

CoastlineParseResult ParseCoastline(std::string_view text) {
  CoastlineData data;
  std::vector<GeoPoint> current;
  int currentStartLine = 0;
  int lineNumber = 0;

  // Closes the polyline being read; false when it is too short to draw.
  const auto finishPolyline = [&]() {
    // Lines count from 1, so 0 means no polyline has begun and there is nothing to close.
    if (currentStartLine == 0) return true;
    if (current.size() < 2) return false;
    CoastlinePolyline polyline;
    // Taken before the move below, which empties `current` of its points.
    polyline.bounds = BoundsOf(current);
    polyline.points = std::move(current);
    current.clear();
    data.polylines.push_back(std::move(polyline));
    return true;
  };

  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    const std::string_view line = TrimBlanks(text.substr(0, end));
    // With no newline left, end + 1 would wrap to 0, nothing would be removed and the loop would
    // never end.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    ++lineNumber;

    if (line.empty() || line.front() == '#') continue;
    if (line.front() == '>') {
      // Names the line where the short polyline began, not the '>' that revealed it.
      if (!finishPolyline()) return Failure(currentStartLine, "polyline of fewer than two points");
      currentStartLine = lineNumber;
      continue;
    }
    const std::optional<GeoPoint> point = ParsePoint(line);
    if (!point) return Failure(lineNumber, "not a 'longitude latitude' point");
    // Points before the first '>' form a polyline of their own.
    if (currentStartLine == 0) currentStartLine = lineNumber;
    current.push_back(*point);
  }
  if (!finishPolyline()) return Failure(currentStartLine, "polyline of fewer than two points");
  if (data.polylines.empty()) return Failure(lineNumber, "no polyline");

  data.bounds = data.polylines.front().bounds;
  for (const CoastlinePolyline& polyline : data.polylines) {
    data.bounds = Union(data.bounds, polyline.bounds);
  }
  return {std::move(data), 0, {}};
}

}  // namespace umbrane
