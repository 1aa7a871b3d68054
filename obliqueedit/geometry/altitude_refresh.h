#pragma once
// How the altitudes typed into the editor's four boxes become the view geometry.
//
// This is the only way the typed altitudes enter: when a wall line is completed, when the
// drag of a wall's ground end ends, when the one-click extraction has stored its wall line,
// and on entering the flat view while no geometry is set. Between those moments the editor
// keeps using the geometry in force, so a flat view after a load uses the loaded values.

#include <optional>
#include <string_view>

#include "obliqueedit/geometry/oblique_view_geometry.h"
#include "obliqueedit/geometry/tilt_calibration.h"

namespace umbrane {

// The four altitude boxes read as numbers (the number each text begins with, else 0).
struct AltitudeBoxValues {
  double flatMetres = 0.0;     // flat view, metres
  double flatFeet = 0.0;       // flat view, feet
  double obliqueMetres = 0.0;  // oblique view, metres
  double obliqueFeet = 0.0;    // oblique view, feet
};

// Reads the four box texts as the editor reads a box.
AltitudeBoxValues ReadAltitudeBoxes(std::string_view flatMetres, std::string_view flatFeet,
                                    std::string_view obliqueMetres, std::string_view obliqueFeet);

constexpr double kMetresPerFoot = 0.3048;

// Shown instead of using a ratio that the calibration table does not cover.
inline constexpr std::string_view kRatioOutsideTableMessage = "画像高度の比が計算範囲外です。";

struct AltitudeRefresh {
  double ratio = 0.0;      // oblique metres over the stored flat metres; 0 without flat metres
  double tableTilt = 0.0;  // the calibration table's tilt for it, kRatioOutsideTable outside
  // Both metre values were given and their ratio lies outside the table: nothing changed.
  bool refused = false;
};

// Derives the geometry and the metres per pixel from the boxes, for a photo view of
// viewWidth pixels. The flat view's metres give the altitude ratio and so the tilt; feet
// stand in for a metre box left empty. A refused refresh leaves the state as it was.
AltitudeRefresh RefreshGeometryFromAltitudes(ObliqueViewState& state, const TiltCalibrationTable& table,
                                             const AltitudeBoxValues& boxes, double viewWidth);

// The flat view's entry: refreshes only when no slant distance is set yet, so that roofs
// traced without a wall line still find their places; nothing when one is set.
std::optional<AltitudeRefresh> RefreshGeometryWhenUnset(ObliqueViewState& state, const TiltCalibrationTable& table,
                                                        const AltitudeBoxValues& boxes, double viewWidth);

struct WallHeightShown {
  AltitudeRefresh refresh;
  std::optional<double> height;  // nothing when refused or not computable
};

// What the editor does when a wall line is completed: refresh from the boxes, then the
// height of the wall line from its two image rows.
WallHeightShown ShowWallLineHeight(ObliqueViewState& state, const TiltCalibrationTable& table,
                                   const AltitudeBoxValues& boxes, double viewWidth, float yTop, float yFoot);

}  // namespace umbrane
