#pragma once
// The editor's side of a pick without the window: its own line tables, the image view's hit
// test against them, and the wall line's height from fixed altitude-box texts, computed as
// the editor does after a hand-drawn wall line. The runner and the tests on the sample
// photographs pick through it.

#include <optional>
#include <string>
#include <utility>

#include "autotrace/pick/one_click_pick.h"
#include "obliqueedit/geometry/oblique_view_geometry.h"
#include "obliqueedit/geometry/tilt_calibration.h"

namespace umbrane {

class LineModelPickHost : public OneClickPickHost {
 public:
  // `altitudes`: the metre texts of the flat-view and oblique-view altitude boxes (feet
  // boxes empty); without them a wall line gives no height. `viewWidth`: the photo view's
  // coordinate width.
  LineModelPickHost(std::optional<std::pair<std::string, std::string>> altitudes, double viewWidth);

  int FindRoofAt(double x, double y) override;
  std::optional<double> WallLineHeight(float topY, float footY) override;

  BuildingTable buildings;
  WallTable walls;

 private:
  std::optional<std::pair<std::string, std::string>> altitudes_;
  double viewWidth_;
  TiltCalibrationTable tiltTable_;
  ObliqueViewState view_;
};

}  // namespace umbrane
