#pragma once
// One scene for the computation core: the header's texts, the zoom step, the buildings and
// the runs to make on them, read from JSON; and the results of those runs as JSON.

#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/site_model.h"

namespace umbrane::scenario {

// Unreadable or invalid input, or a run the core refused; the text is one line.
class ScenarioError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

enum class RunKind { Point, OneTime, Mean };

struct RunRequest {
  RunKind kind = RunKind::Point;
  float clickX = 0.0f;  // point: the last plan click, metres
  float clickY = 0.0f;
  int timeStep = 0;     // one_time: the time slider's value
  MeshPreset preset = MeshPreset::Large;  // mean: the selected mesh option
};

struct SceneBuilding {
  std::vector<std::pair<float, float>> points;  // stored vertices, plan metres
  float height = 0.0f;
};

struct Scenario {
  std::string latitudeText;
  std::string longitudeText;
  std::string dateText;
  int maskIndex = 0;
  int scaleStep = 20;
  std::vector<SceneBuilding> buildings;
  std::vector<RunRequest> runs;
};

Scenario ParseScenario(const nlohmann::json& document);

// Runs every request on a fresh model holding the scene's buildings and hands each run's
// result to writeRun as soon as it is done, so that only one result is held at a time.
void RunScenario(const Scenario& scenario, const std::function<void(const nlohmann::json& run)>& writeRun);

}  // namespace umbrane::scenario
