#include "autotrace/scenario/slope_roof_hit.h"

#include <memory>

#include "mainwindow/planedit/outline_edits.h"

namespace umbrane::autotrace_scenario {

int FindRoofAt(const BuildingTable& buildings, double x, double y) {
  // The plan hit test reads the site-frame pair; a copy whose site frame holds the image
  // points, at one unit per pixel, asks it about the slope view.
  auto view = std::make_unique<BuildingTable>(buildings);
  view->gGoogleBillTopAreaX = buildings.gTopAreaX;
  view->gGoogleBillTopAreaY = buildings.gTopAreaY;
  return FindBuildingAt(*view, static_cast<float>(x), static_cast<float>(y), 1.0f);
}

}  // namespace umbrane::autotrace_scenario
