#pragma once
// The north dial's arithmetic. The dial box has dial units from -100 to 100 on both axes,
// y up, origin at the centre. The marker is placed by its top-left corner; its reference
// point lies 10 units right of and 10 below that corner, and shows the north angle v as
// the point at bearing v (clockwise from the top) on the circle of radius 90.

#include <optional>

namespace umbrane {

inline constexpr double kDialRadius = 90.0;
inline constexpr double kMarkerReferenceOffset = 10.0;

struct MarkerPlace {
  double left = 0.0;  // top-left corner of the marker, dial units
  double top = 0.0;
};

// Where the marker stands for a bearing in degrees (360 at the top, like 0).
MarkerPlace MarkerPlaceForBearing(double bearing);

// The marker's reference point for its top-left corner.
inline double ReferenceX(const MarkerPlace& place) { return place.left + kMarkerReferenceOffset; }
inline double ReferenceY(const MarkerPlace& place) { return place.top - kMarkerReferenceOffset; }

// The bearing in degrees, in [0, 360), of a point dropped at (x, y); nothing at the very
// centre, which has no direction.
std::optional<double> BearingOfPoint(double x, double y);

}  // namespace umbrane
