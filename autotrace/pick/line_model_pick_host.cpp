/*
 * Answers the two questions a pick asks of its host, from the host's own roof table and a fixed
 * pair of altitude texts.
 */
#include "autotrace/pick/line_model_pick_host.h"

#include "obliqueedit/geometry/altitude_refresh.h"
#include "obliqueedit/tables/roof_hit_tests.h"

namespace umbrane {

LineModelPickHost::LineModelPickHost(std::optional<std::pair<std::string, std::string>> altitudes, double viewWidth)
    : altitudes_(std::move(altitudes)), viewWidth_(viewWidth) {
  InitHeightRatioAngleTable(tiltTable_);
}

int LineModelPickHost::FindRoofAt(double x, double y) {
  // The qualifier is needed: inside the class the bare name finds this member, which hides the
  // table search.
  return umbrane::FindRoofAt(buildings, static_cast<float>(x), static_cast<float>(y));
}

std::optional<double> LineModelPickHost::WallLineHeight(float topY, float footY) {
  if (!altitudes_) return std::nullopt;
  const AltitudeBoxValues boxes = ReadAltitudeBoxes(altitudes_->first, "", altitudes_->second, "");
  return ShowWallLineHeight(view_, tiltTable_, boxes, viewWidth_, topY, footY).height;
}

}  // namespace umbrane
