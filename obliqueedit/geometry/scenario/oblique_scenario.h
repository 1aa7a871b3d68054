#pragma once
// One scene for the oblique editor's geometry: the altitude boxes, the geometry in force,
// the roofs and wall lines traced on the photograph, read from JSON; and what the editor
// makes of them (wall heights, plan footprints, the turn to north, the zoom steps) as JSON.

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "obliqueedit/geometry/altitude_refresh.h"
#include "obliqueedit/geometry/oblique_view_geometry.h"

namespace umbrane::oblique_scenario {

// Unreadable or invalid input; the text is one line.
class ScenarioError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// When the altitude boxes enter the geometry.
enum class RefreshRule {
  Always,          // a completed wall line or the end of a wall-foot drag
  WhenNoGeometry,  // the flat view's entry: only while no slant distance is set
  Never,
};

struct SceneRoof {
  std::vector<std::pair<float, float>> points;  // stored vertices, image pixels, as stored
  float height = 0.0f;
};

struct SceneWall {
  std::pair<float, float> top;
  std::pair<float, float> foot;
  std::int16_t roof = 0;
};

struct Scenario {
  double viewWidth = 0.0;
  std::optional<AltitudeBoxValues> altitudes;
  RefreshRule refresh = RefreshRule::Never;
  ObliqueViewState state;  // the geometry in force, north angle and metres per pixel included
  std::vector<SceneRoof> roofs;
  std::vector<SceneWall> walls;
};

Scenario ParseScenario(const nlohmann::json& document);

// Runs the editor's steps on tables of the scene's own and writes the results.
nlohmann::ordered_json RunScenario(const Scenario& scenario);

}  // namespace umbrane::oblique_scenario
