#include "obliqueedit/geometry/altitude_refresh.h"

#include <cmath>

#include "core/number_text.h"
#include "obliqueedit/geometry/angle_units.h"
#include "obliqueedit/geometry/float_store.h"

namespace umbrane {

AltitudeBoxValues ReadAltitudeBoxes(std::string_view flatMetres, std::string_view flatFeet,
                                    std::string_view obliqueMetres, std::string_view obliqueFeet) {
  return {LeadingNumber(flatMetres), LeadingNumber(flatFeet), LeadingNumber(obliqueMetres),
          LeadingNumber(obliqueFeet)};
}

AltitudeRefresh RefreshGeometryFromAltitudes(ObliqueViewState& state, const TiltCalibrationTable& table,
                                             const AltitudeBoxValues& boxes, double viewWidth) {
  AltitudeRefresh outcome;
  // Work on a copy: a refused refresh must leave every value as it was.
  ObliqueViewState next = state;
  ObliqueViewGeometry& g = next.geometry;

  StoreIfDefined(g.gSourceHeight, boxes.flatMetres);
  const double obliqueMetres = boxes.obliqueMetres;
  outcome.ratio = g.gSourceHeight == 0.0f ? 0.0 : obliqueMetres / g.gSourceHeight;
  outcome.tableTilt = ConvertHeightRatioToAngle(table, outcome.ratio);
  if (g.gSourceHeight != 0.0f && obliqueMetres != 0.0 && outcome.tableTilt == kRatioOutsideTable) {
    // Using -1 as a tilt would place every roof as if seen almost straight down.
    outcome.refused = true;
    return outcome;
  }

  // The slant distance the table tilt implies for the oblique camera's altitude.
  const double slantDistance = obliqueMetres / std::cos(outcome.tableTilt * kDegreesToRadians);
  StoreIfDefined(g.gSlideAngle, outcome.tableTilt);
  if (g.gSourceHeight == 0.0f && boxes.flatFeet > 0.0) {
    StoreIfDefined(g.gFlatHeight, kMetresPerFoot * boxes.flatFeet);
  } else {
    StoreIfDefined(g.gFlatHeight, slantDistance);
  }
  if (obliqueMetres == 0.0 && boxes.obliqueFeet > 0.0) {
    StoreIfDefined(g.gSlideHeight, kMetresPerFoot * boxes.obliqueFeet);
  } else {
    StoreIfDefined(g.gSlideHeight, obliqueMetres);
  }
  if (const std::optional<float> m = MeterPerPixelFor(g.gFlatHeight, viewWidth)) next.gMeterPerPixel = *m;
  // With both metre values this gives the table tilt again; from feet it is the tilt of a
  // view that keeps the flat view's distance.
  StoreIfDefined(g.gSlideAngle, ComputeAngleFromLengthRatio(g.gFlatHeight, g.gSlideHeight));

  state = next;
  return outcome;
}

std::optional<AltitudeRefresh> RefreshGeometryWhenUnset(ObliqueViewState& state, const TiltCalibrationTable& table,
                                                        const AltitudeBoxValues& boxes, double viewWidth) {
  if (state.geometry.gFlatHeight > 0.0f) return std::nullopt;
  return RefreshGeometryFromAltitudes(state, table, boxes, viewWidth);
}

WallHeightShown ShowWallLineHeight(ObliqueViewState& state, const TiltCalibrationTable& table,
                                   const AltitudeBoxValues& boxes, double viewWidth, float yTop, float yFoot) {
  WallHeightShown shown;
  shown.refresh = RefreshGeometryFromAltitudes(state, table, boxes, viewWidth);
  if (!shown.refresh.refused) shown.height = WallLineHeight(state.geometry, state.gMeterPerPixel, yTop, yFoot);
  return shown;
}

}  // namespace umbrane
