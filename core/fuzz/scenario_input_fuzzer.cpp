// Scenes given to the scenario runner. A scene is refused with a message or accepted; an
// accepted one fits the building table, holds only finite values a float can carry and a
// site the header accepts, and its point and one-time runs give finite numbers only.

#include <cmath>
#include <cstddef>
#include <cstdint>

#include "fuzz_check.h"
#include "core/number_text.h"
#include "core/scenario/scenario.h"
#include "core/site_range.h"

namespace {

using nlohmann::json;
using namespace umbrane;
using namespace umbrane::scenario;

bool AllNumbersFinite(const json& value) {
  if (value.is_number_float()) return std::isfinite(value.get<double>());
  if (value.is_null()) return false;
  if (value.is_structured()) {
    for (const json& item : value) {
      if (!AllNumbersFinite(item)) return false;
    }
  }
  return true;
}

void CheckAccepted(const Scenario& scenario) {
  UMBRANE_FUZZ_CHECK(IsSiteLatitude(LeadingNumber(scenario.latitudeText)));
  UMBRANE_FUZZ_CHECK(IsSiteLongitude(LeadingNumber(scenario.longitudeText)));
  UMBRANE_FUZZ_CHECK(scenario.buildings.size() <= static_cast<std::size_t>(BuildingTable::kBuildings));
  std::size_t slots = 0;
  for (const SceneBuilding& building : scenario.buildings) {
    UMBRANE_FUZZ_CHECK(std::isfinite(building.height));
    for (const auto& [x, y] : building.points) UMBRANE_FUZZ_CHECK(std::isfinite(x) && std::isfinite(y));
    slots += building.points.size();
  }
  UMBRANE_FUZZ_CHECK(slots <= static_cast<std::size_t>(BuildingTable::kVertexSlots));
  for (const RunRequest& run : scenario.runs) {
    UMBRANE_FUZZ_CHECK(std::isfinite(run.clickX) && std::isfinite(run.clickY));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const json document = json::parse(data, data + size, nullptr, false);
  if (document.is_discarded()) return 0;
  Scenario scenario;
  try {
    scenario = ParseScenario(document);
  } catch (const ScenarioError&) {
    return 0;
  }
  CheckAccepted(scenario);

  // The daily mean repeats the one-time run's work for every step of the day; the point
  // and one-time runs reach the same rasteriser and march at a cost a fuzzer can afford.
  std::erase_if(scenario.runs, [](const RunRequest& run) { return run.kind == RunKind::Mean; });
  if (scenario.runs.size() > 2) scenario.runs.resize(2);
  try {
    RunScenario(scenario, [](const json& run) { UMBRANE_FUZZ_CHECK(AllNumbersFinite(run)); });
  } catch (const ScenarioError&) {
    // A run the core refuses (too many crossings) is reported, not a fault.
  }
  return 0;
}
