// Running a scene through the editor's steps, in the editor's order, and writing what they
// leave in the tables.

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/site_model.h"
#include "core/startup_tables.h"
#include "core/testing/building_table_builder.h"
#include "obliqueedit/geometry/flat_zoom_table.h"
#include "obliqueedit/geometry/height_texts.h"
#include "obliqueedit/geometry/image_altitude_check.h"
#include "obliqueedit/geometry/plan_conversion.h"
#include "obliqueedit/geometry/scenario/oblique_scenario.h"
#include "obliqueedit/geometry/tilt_calibration.h"
#include "obliqueedit/geometry/wall_line_edits.h"

namespace umbrane::oblique_scenario {
namespace {

using nlohmann::ordered_json;

// Whole values as integers, so that counts and round figures read as such.
bool IsWhole(double value) { return std::isfinite(value) && value == std::trunc(value) && std::fabs(value) < 9.0e15; }

// A 32-bit float as its 9-significant-digit form, which reads back to the same float.
ordered_json FloatNumber(float value) {
  if (IsWhole(value)) return static_cast<long long>(value);
  char text[32];
  std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
  return std::strtod(text, nullptr);
}

// A double as the shortest form that reads back to the same double (the writer's own).
ordered_json DoubleNumber(double value) {
  if (IsWhole(value)) return static_cast<long long>(value);
  return value;
}

ordered_json OptionalDouble(std::optional<double> value) { return value ? DoubleNumber(*value) : ordered_json(nullptr); }

ordered_json PairOf(float x, float y) { return ordered_json::array({FloatNumber(x), FloatNumber(y)}); }

void FillTables(const Scenario& scenario, BuildingTable& buildings, WallTable& walls) {
  for (const SceneRoof& roof : scenario.roofs) {
    testing::AppendBuilding(buildings, roof.points, roof.height, VertexPair::Image);
  }
  for (const SceneWall& wall : scenario.walls) {
    AddWallEdge(walls, wall.top.first, wall.top.second, wall.foot.first, wall.foot.second, wall.roof);
  }
}

ordered_json RefreshOf(const Scenario& scenario, ObliqueViewState& state, const TiltCalibrationTable& table) {
  std::optional<AltitudeRefresh> refresh;
  if (scenario.refresh == RefreshRule::Always) {
    refresh = RefreshGeometryFromAltitudes(state, table, *scenario.altitudes, scenario.viewWidth);
  } else if (scenario.refresh == RefreshRule::WhenNoGeometry) {
    refresh = RefreshGeometryWhenUnset(state, table, *scenario.altitudes, scenario.viewWidth);
  }
  // Both altitudes lie within a double, but their ratio need not: it would print as null.
  if (refresh && !std::isfinite(refresh->ratio)) {
    throw ScenarioError("altitudes \"oblique_m\" over \"flat_m\" give a ratio beyond the range of a double");
  }
  ordered_json out;
  out["performed"] = refresh.has_value();
  out["refused"] = refresh.has_value() && refresh->refused;
  out["ratio"] = refresh ? DoubleNumber(refresh->ratio) : ordered_json(nullptr);
  out["table_tilt"] = refresh ? DoubleNumber(refresh->tableTilt) : ordered_json(nullptr);
  return out;
}

ordered_json GeometryOf(const ObliqueViewState& state) {
  const ObliqueViewGeometry& g = state.geometry;
  ordered_json out;
  out["source_height"] = FloatNumber(g.gSourceHeight);
  out["slide_height"] = FloatNumber(g.gSlideHeight);
  out["flat_height"] = FloatNumber(g.gFlatHeight);
  out["slide_angle"] = FloatNumber(g.gSlideAngle);
  out["north_angle"] = FloatNumber(g.gNorthAngle);
  out["meter_per_pixel"] = FloatNumber(state.gMeterPerPixel);
  return out;
}

// Each wall line's height as ShowWallLineHeight shows it with the geometry in force.
ordered_json WallHeightsOf(const WallTable& walls, const ObliqueViewState& state, double viewWidth) {
  const std::optional<float> m = MeterPerPixelFor(state.geometry.gFlatHeight, viewWidth);
  ordered_json out = ordered_json::array();
  for (int w = 0; w < walls.gWallEdgeNumber; ++w) {
    const std::optional<double> height =
        m ? WallLineHeight(state.geometry, *m, walls.gFirstWallEdgeY[w], walls.gSecondWallEdgeY[w]) : std::nullopt;
    ordered_json wall;
    wall["height"] = OptionalDouble(height);
    wall["height_text"] = WallHeightText(height);
    out.push_back(std::move(wall));
  }
  return out;
}

ordered_json RoofsOf(const BuildingTable& buildings) {
  ordered_json out = ordered_json::array();
  for (int k = 0; k < buildings.gEachTopAreaNumber; ++k) {
    const int first = buildings.gEachTopAreaStartNum[k];
    const int last = first + buildings.gEachTopAreaPointNum[k] - 1;
    ordered_json flat = ordered_json::array();
    ordered_json site = ordered_json::array();
    for (int j = first; j <= last; ++j) {
      flat.push_back(PairOf(buildings.gFlatTopAreaX[j], buildings.gFlatTopAreaY[j]));
      site.push_back(PairOf(buildings.gGoogleBillTopAreaX[j], buildings.gGoogleBillTopAreaY[j]));
    }
    ordered_json roof;
    roof["height"] = FloatNumber(buildings.gFlatTopHeight[k]);
    roof["label"] = FlatHeightLabel(buildings.gFlatTopHeight[k]);
    roof["flat"] = std::move(flat);
    roof["site"] = std::move(site);
    out.push_back(std::move(roof));
  }
  return out;
}

std::string ValueText(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.9g", value);
  return text;
}

}  // namespace

ordered_json RunScenario(const Scenario& scenario) {
  TiltCalibrationTable tiltTable;
  InitHeightRatioAngleTable(tiltTable);
  ZoomTable flatZoom;
  InitFlatScaleTable(flatZoom);
  ZoomTable mainZoom;
  InitDisplayScaleTable(mainZoom);
  BuildingTable buildings;
  WallTable walls;
  FillTables(scenario, buildings, walls);
  ObliqueViewState state = scenario.state;

  ordered_json out;
  if (scenario.altitudes) {
    const ImageHeightCheck check = CheckImageHeights(scenario.altitudes->flatFeet, scenario.altitudes->obliqueFeet);
    out["image_height_check"] = check == ImageHeightCheck::Ok ? std::string("ok")
                                                               : std::string(ImageHeightCheckMessage(check));
  }
  out["refresh"] = RefreshOf(scenario, state, tiltTable);
  const ordered_json wallHeights = WallHeightsOf(walls, state, scenario.viewWidth);

  ComputeFlatTopHeightAndArea(buildings, walls, state, scenario.viewWidth);
  const int flatStep = AutoFitFlatScale(flatZoom, buildings);
  // Every value of a scene lies within its range, yet a roof can be so high that a point of
  // its footprint, turned to north, lies beyond a 32-bit float: the editor places such a
  // point at 0 like any it cannot compute, so the scene is refused, naming the roof's height.
  if (const int roof = SetGoogleBillTopArea(buildings, state.geometry.gNorthAngle); roof >= 0) {
    throw ScenarioError("roof " + std::to_string(roof) + " \"height\" " + ValueText(buildings.gFlatTopHeight[roof]) +
                        " puts its footprint beyond the 32-bit float range");
  }
  const MainZoomAfterHandOver handOver = HandOverZoomStep(flatStep, mainZoom);

  out["geometry"] = GeometryOf(state);
  out["walls"] = wallHeights;
  out["roofs"] = RoofsOf(buildings);
  out["flat_scale_step"] = flatStep;
  out["hand_over"] = {{"main_step", handOver.step}, {"main_scale", FloatNumber(handOver.scale)}};
  return out;
}

}  // namespace umbrane::oblique_scenario
