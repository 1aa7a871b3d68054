// Scenes given to the oblique scenario runner. A scene is refused with a message or
// accepted; an accepted one fits the editor's tables and holds only finite values a float
// can carry. Running it either refuses it with a message (a result beyond its range) or
// gives the document the runner prints: one entry per roof, point and wall line, numbers
// that are finite wherever the format has no null, zoom steps within their tables, the
// refresh the scene asked for, and a text that reads back as the same document.

#include <cmath>
#include <cstddef>
#include <cstdint>

#include "fuzz_check.h"
#include "core/site_model.h"
#include "obliqueedit/geometry/scenario/oblique_scenario.h"

namespace {

using nlohmann::json;
using nlohmann::ordered_json;
using namespace umbrane;
using namespace umbrane::oblique_scenario;

bool IsFinitePair(const std::pair<float, float>& point) {
  return std::isfinite(point.first) && std::isfinite(point.second);
}

void CheckAccepted(const Scenario& scenario) {
  UMBRANE_FUZZ_CHECK(std::isfinite(scenario.viewWidth) && scenario.viewWidth > 0.0);
  UMBRANE_FUZZ_CHECK(scenario.altitudes.has_value() || scenario.refresh == RefreshRule::Never);
  if (scenario.altitudes) {
    const AltitudeBoxValues& boxes = *scenario.altitudes;
    UMBRANE_FUZZ_CHECK(std::isfinite(boxes.flatMetres) && std::isfinite(boxes.flatFeet) &&
                       std::isfinite(boxes.obliqueMetres) && std::isfinite(boxes.obliqueFeet));
  }
  const ObliqueViewGeometry& geometry = scenario.state.geometry;
  for (const float value : {geometry.gSourceHeight, geometry.gSlideHeight, geometry.gFlatHeight, geometry.gSlideAngle,
                            geometry.gNorthAngle, scenario.state.gMeterPerPixel}) {
    UMBRANE_FUZZ_CHECK(std::isfinite(value));
  }
  UMBRANE_FUZZ_CHECK(scenario.roofs.size() <= static_cast<std::size_t>(BuildingTable::kBuildings));
  std::size_t points = 0;
  for (const SceneRoof& roof : scenario.roofs) {
    UMBRANE_FUZZ_CHECK(std::isfinite(roof.height));
    for (const auto& point : roof.points) UMBRANE_FUZZ_CHECK(IsFinitePair(point));
    points += roof.points.size();
  }
  UMBRANE_FUZZ_CHECK(points <= static_cast<std::size_t>(BuildingTable::kVertexSlots));
  UMBRANE_FUZZ_CHECK(scenario.walls.size() <= static_cast<std::size_t>(WallTable::kWallLines));
  for (const SceneWall& wall : scenario.walls) UMBRANE_FUZZ_CHECK(IsFinitePair(wall.top) && IsFinitePair(wall.foot));
}

bool IsFiniteNumber(const ordered_json& value) {
  return value.is_number() && std::isfinite(value.get<double>());
}

bool AreFinitePairs(const ordered_json& pairs, std::size_t count) {
  if (!pairs.is_array() || pairs.size() != count) return false;
  for (const ordered_json& pair : pairs) {
    if (!pair.is_array() || pair.size() != 2 || !IsFiniteNumber(pair[0]) || !IsFiniteNumber(pair[1])) return false;
  }
  return true;
}

bool RefreshIsPerformed(const Scenario& scenario) {
  switch (scenario.refresh) {
    case RefreshRule::Always:
      return true;
    case RefreshRule::WhenNoGeometry:
      return scenario.state.geometry.gFlatHeight <= 0.0f;
    case RefreshRule::Never:
      break;
  }
  return false;
}

void CheckRefresh(const Scenario& scenario, const ordered_json& refresh) {
  const bool performed = RefreshIsPerformed(scenario);
  UMBRANE_FUZZ_CHECK(refresh.at("performed") == performed);
  if (performed) {
    UMBRANE_FUZZ_CHECK(IsFiniteNumber(refresh.at("ratio")) && IsFiniteNumber(refresh.at("table_tilt")));
  } else {
    UMBRANE_FUZZ_CHECK(refresh.at("refused") == false);
    UMBRANE_FUZZ_CHECK(refresh.at("ratio").is_null() && refresh.at("table_tilt").is_null());
  }
}

void CheckDocument(const Scenario& scenario, const ordered_json& document) {
  UMBRANE_FUZZ_CHECK(document.contains("image_height_check") == scenario.altitudes.has_value());
  CheckRefresh(scenario, document.at("refresh"));
  for (const auto& [name, value] : document.at("geometry").items()) UMBRANE_FUZZ_CHECK(IsFiniteNumber(value));

  const ordered_json& walls = document.at("walls");
  UMBRANE_FUZZ_CHECK(walls.size() == scenario.walls.size());
  for (const ordered_json& wall : walls) {
    const ordered_json& height = wall.at("height");
    // A height that cannot be computed is null, with an empty text; any other is a number.
    UMBRANE_FUZZ_CHECK(height.is_null() ? wall.at("height_text") == "" : IsFiniteNumber(height));
  }

  const ordered_json& roofs = document.at("roofs");
  UMBRANE_FUZZ_CHECK(roofs.size() == scenario.roofs.size());
  for (std::size_t k = 0; k < roofs.size(); ++k) {
    const ordered_json& roof = roofs[k];
    UMBRANE_FUZZ_CHECK(IsFiniteNumber(roof.at("height")));
    const std::string label = roof.at("label").get<std::string>();
    UMBRANE_FUZZ_CHECK(!label.empty() && label.back() == 'm');
    UMBRANE_FUZZ_CHECK(AreFinitePairs(roof.at("flat"), scenario.roofs[k].points.size()));
    UMBRANE_FUZZ_CHECK(AreFinitePairs(roof.at("site"), scenario.roofs[k].points.size()));
  }

  const int flatStep = document.at("flat_scale_step").get<int>();
  UMBRANE_FUZZ_CHECK(flatStep >= 0 && flatStep <= 40);
  const ordered_json& handOver = document.at("hand_over");
  UMBRANE_FUZZ_CHECK(handOver.at("main_step") == (flatStep < 10 ? 0 : flatStep - 10));
  UMBRANE_FUZZ_CHECK(IsFiniteNumber(handOver.at("main_scale")) && handOver.at("main_scale").get<double>() > 0.0);

  UMBRANE_FUZZ_CHECK(ordered_json::parse(document.dump()) == document);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const json input = json::parse(data, data + size, nullptr, false);
  if (input.is_discarded()) return 0;
  Scenario scenario;
  try {
    scenario = ParseScenario(input);
  } catch (const ScenarioError&) {
    return 0;
  }
  CheckAccepted(scenario);
  ordered_json document;
  try {
    document = RunScenario(scenario);
  } catch (const ScenarioError&) {
    // A result beyond its range (a ratio past a double, a footprint past a float) is
    // refused with a message, not a fault.
    return 0;
  }
  CheckDocument(scenario, document);
  return 0;
}
