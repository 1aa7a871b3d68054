// Running a scene's requests through the real drivers with a headless host, and writing what
// each run leaves in the model.

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "core/computation_drivers.h"
#include "core/headless_computation.h"
#include "core/horizon_march.h"
#include "core/message_wait.h"
#include "core/scenario/scenario.h"
#include "core/testing/building_table_builder.h"

namespace umbrane::scenario {
namespace {

using nlohmann::json;

// A 32-bit float as the shortest of its 9-significant-digit forms, which reads back to the
// same float; whole values as integers.
json FloatNumber(float value) {
  // The size limit keeps the cast within long long, and the finite test comes first because an
  // infinity also equals its own truncation. So 30.0f is written as 30, while 12.5f goes on to the
  // text form.
  if (std::isfinite(value) && value == std::trunc(value) && std::fabs(value) < 9.0e15f) {
    return static_cast<long long>(value);
  }
  char text[32];
  // Going through text drops the digits that widening to double would add: 0.1f becomes
  // 0.100000001 instead of 0.10000000149011612. A NaN or infinity also passes through here, and
  // the JSON library writes it as null.
  std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
  return std::strtod(text, nullptr);
}

// The names are the ones RunOf accepts, so a result's kind reads as it did in the scene. The final
// return is reached only by a value outside the enumeration.
const char* KindName(RunKind kind) {
  switch (kind) {
    case RunKind::Point: return "point";
    case RunKind::OneTime: return "one_time";
    case RunKind::Mean: return "mean";
  }
  return "";
}

// The position in the list is the time step, from 0 to the last one inclusive, which makes 289
// values.
json SunColumn(const SunTable& sun, bool elevation) {
  json values = json::array();
  for (int step = 0; step <= SunTable::kLastStep; ++step) {
    values.push_back(FloatNumber(elevation ? sun.gSunElevation[step] : sun.gSunAzimuth[step]));
  }
  return values;
}

// Each crossing is a bare row of six numbers that readers know by position, so reordering the
// fields changes the output format.
json Crossings(const CrossingTable& table) {
  json rows = json::array();
  for (const EdgeCrossing& c : table) {
    rows.push_back({c.footprint, c.column, c.row, c.direction, c.groupSize, c.spanMark});
  }
  return rows;
}

// Lists filled cells as [column, row, height], column by column; a cell that is not listed has
// height 0.
json NonZeroHeights(const HeightGrid& heights) {
  json cells = json::array();
  for (int column = 0; column <= HeightGrid::kLastColumn; ++column) {
    for (int row = 0; row <= HeightGrid::kLastRow; ++row) {
      const float height = heights.Get(column, row);
      if (height != 0.0f) cells.push_back({column, row, FloatNumber(height)});
    }
  }
  return cells;
}

// The outer list runs over i and the inner over j, both bounds inclusive: mAreaNX of 108 and
// mAreaNY of 90 give 109 lists of 91 values.
json ResultMeshOf(const SiteModel& model) {
  json columns = json::array();
  for (int i = 0; i <= model.mesh.mAreaNX; ++i) {
    json rows = json::array();
    for (int j = 0; j <= model.mesh.mAreaNY; ++j) rows.push_back(FloatNumber(model.grids.gSunLightMesh.Get(i, j)));
    columns.push_back(std::move(rows));
  }
  return columns;
}

// Reads what the driver left in the model, so it must run after the driver and before the model is
// released. The fields common to all kinds come first, then those of the requested kind.
json ResultOf(const SiteModel& model, const RunRequest& request) {
  json result;
  result["kind"] = KindName(request.kind);
  result["sun_elevation"] = SunColumn(model.sun, true);
  result["sun_azimuth"] = SunColumn(model.sun, false);
  result["elevation_mask"] = FloatNumber(model.settings.gElevationMask);
  result["crossings"] = Crossings(model.FirstCutGrid);
  result["height_grid_nonzero"] = NonZeroHeights(model.grids.gHeightGrid);
  switch (request.kind) {
    case RunKind::Point: {
      // A point run's cell size and centre are worked out again from the model's display scale,
      // whereas the area runs below take their cell size from the model's mesh.
      const MeshGeometry point = PointMeshGeometry(model.view.gDisplayScaleRate);
      const GridCell observer =
          ObserverCell(request.clickX, request.clickY, point.mMeshSize, point.mCenterIX, point.mCenterIY);
      result["mesh_size"] = FloatNumber(point.mMeshSize);
      result["observer"] = {observer.column, observer.row};
      json profile = json::array();
      for (int d = 0; d < 360; ++d) profile.push_back(FloatNumber(model.grids.gHorizonProfile[d]));
      result["horizon_profile"] = std::move(profile);
      break;
    }
    case RunKind::OneTime:
      result["mesh_size"] = FloatNumber(model.mesh.mMeshSize);
      // The same field holds the single step of a one-time run and the first step of a mean run's
      // range, which is why the two kinds write it under different names.
      result["time_step"] = model.settings.gStartTimeIndex;
      result["mesh"] = ResultMeshOf(model);
      break;
    case RunKind::Mean:
      result["mesh_size"] = FloatNumber(model.mesh.mMeshSize);
      result["mesh"] = ResultMeshOf(model);
      result["start_time_index"] = model.settings.gStartTimeIndex;
      result["end_time_index"] = model.settings.gEndTimeIndex;
      break;
  }
  return result;
}

ComputationInputs InputsOf(const Scenario& scenario, const RunRequest& request) {
  ComputationInputs inputs;
  // Filled by position: mask, date, latitude, longitude. The last three are all texts, so a
  // swapped pair would still compile.
  inputs.header = HeaderInputs{scenario.maskIndex, scenario.dateText, scenario.latitudeText, scenario.longitudeText};
  inputs.timeStep = request.timeStep;
  inputs.meshPreset = request.preset;
  inputs.clickX = request.clickX;
  inputs.clickY = request.clickY;
  return inputs;
}

}  // namespace

void RunScenario(const Scenario& scenario, const std::function<void(const json& run)>& writeRun) {
  // Held until the function returns, so it covers every run, also when one of them throws.
  const ScopedPauseFreeWaits noPauses;
  for (std::size_t r = 0; r < scenario.runs.size(); ++r) {
    const RunRequest& request = scenario.runs[r];
    // A new model for each run keeps one run's grids and settings from reaching the next, so a
    // result does not depend on the runs before it.
    const auto model = std::make_unique<SiteModel>();
    PrepareModelAtZoomStep(*model, scenario.scaleStep);
    for (const SceneBuilding& building : scenario.buildings) {
      testing::AppendBuilding(model->buildings, building.points, building.height);
    }
    // The host is new as well, so its messages can only come from this run.
    HeadlessComputationHost host(InputsOf(scenario, request));
    switch (request.kind) {
      case RunKind::Point: EstimatePointSunLight(*model, host); break;
      case RunKind::OneTime: EstimateAreaOneTimeSunLight(*model, host); break;
      case RunKind::Mean: EstimateAreaMeanSunLight(*model, host); break;
    }
    // Any message counts as a refusal, such as a building that needs more crossings than the core
    // accepts; the first one becomes the error. This has to come before the result is handed over,
    // so that a refused run writes none. Results of earlier runs are already with the caller by
    // then, who must hold them back.
    if (!host.messages().empty()) throw ScenarioError("run " + std::to_string(r) + ": " + host.messages().front());
    writeRun(ResultOf(*model, request));
  }
}

}  // namespace umbrane::scenario
