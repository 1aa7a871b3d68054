#pragma once
// What the editor's flat view makes of the traced lines: every plan point and every roof
// height, compared whole between two moments, and what the conversion gives the same lines
// for a photograph of a given width.
#include <algorithm>
#include <cstddef>
#include <iomanip>
#include <memory>
#include <ostream>
#include <vector>

#include "core/site_model.h"
#include "obliqueedit/geometry/oblique_view_geometry.h"
#include "obliqueedit/geometry/plan_conversion.h"

namespace umbrane::testing {

struct Footprints {
  std::vector<float> x, y, height;
  bool operator==(const Footprints&) const = default;
};

// A failed comparison shows each point and height, with the nine digits that tell any two
// floats apart (the tests compare them exactly).
inline void PrintTo(const Footprints& footprints, std::ostream* out) {
  const auto coordinate = [&](const std::vector<float>& values, std::size_t i) {
    if (i < values.size()) {
      *out << values[i];
    } else {
      *out << "none";
    }
  };
  const std::streamsize precision = out->precision();
  *out << std::setprecision(9) << "points";
  const std::size_t points = std::max(footprints.x.size(), footprints.y.size());
  for (std::size_t i = 0; i < points; ++i) {
    *out << (i == 0 ? " (" : ", (");
    coordinate(footprints.x, i);
    *out << ", ";
    coordinate(footprints.y, i);
    *out << ")";
  }
  if (points == 0) *out << " none";
  *out << "; roof heights";
  for (std::size_t i = 0; i < footprints.height.size(); ++i) *out << (i == 0 ? " " : ", ") << footprints.height[i];
  if (footprints.height.empty()) *out << " none";
  *out << std::setprecision(static_cast<int>(precision));
}

// Every slot's point of one vertex pair, and every roof's height.
template <typename Coordinates>
Footprints PointsAndHeightsOf(const BuildingTable& lines, const Coordinates& xs, const Coordinates& ys) {
  Footprints shown;
  for (int slot = 0; slot < lines.gTopAreaPointTotalNumber; ++slot) {
    shown.x.push_back(xs[slot]);
    shown.y.push_back(ys[slot]);
  }
  for (int roof = 0; roof < lines.gEachTopAreaNumber; ++roof) shown.height.push_back(lines.gFlatTopHeight[roof]);
  return shown;
}

// The plan points, metres in the photograph's orientation.
inline Footprints FootprintsOf(const BuildingTable& lines) {
  return PointsAndHeightsOf(lines, lines.gFlatTopAreaX, lines.gFlatTopAreaY);
}

// The site points the main window received, metres east and north.
inline Footprints HandedOverOf(const BuildingTable& main) {
  return PointsAndHeightsOf(main, main.gGoogleBillTopAreaX, main.gGoogleBillTopAreaY);
}

// The footprints the conversion gives these lines in this geometry for a photograph
// `width` pixels wide; the tables themselves are left alone.
inline Footprints ConvertedAt(const BuildingTable& lines, const WallTable& walls, const ObliqueViewState& geometry,
                              double width) {
  auto converted = std::make_unique<BuildingTable>(lines);
  ObliqueViewState state = geometry;
  ComputeFlatTopHeightAndArea(*converted, walls, state, width);
  return FootprintsOf(*converted);
}

}  // namespace umbrane::testing
