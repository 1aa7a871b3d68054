// Reading and checking a scene. Every check names the field, so a bad file is easy to fix.

#include <string>

#include "core/calendar_date.h"
#include "core/number_text.h"
#include "core/numeric_rules.h"
#include "core/site_range.h"
#include "core/scenario/scenario.h"

namespace umbrane::scenario {
namespace {

using nlohmann::json;

// Returns a reference into the document, so it is valid only as long as the document is. A member
// that is present but null passes here and is left to the caller's type check.
const json& Field(const json& object, const char* name, const std::string& where) {
  if (!object.is_object() || !object.contains(name)) throw ScenarioError(where + ": missing \"" + name + "\"");
  return object.at(name);
}

std::string TextField(const json& object, const char* name) {
  const json& value = Field(object, name, "scenario");
  if (!value.is_string()) throw ScenarioError(std::string("\"") + name + "\" must be a text");
  return value.get<std::string>();
}

int IntegerField(const json& object, const char* name, int lowest, int highest, const std::string& where) {
  const json& value = Field(object, name, where);
  // A number written as 5.0 is a floating-point value in JSON and is refused. The range is
  // compared as long long, so a value too big for int is turned away before the narrowing read
  // below.
  if (!value.is_number_integer() || value.get<long long>() < lowest || value.get<long long>() > highest) {
    throw ScenarioError(where + ": \"" + name + "\" must be a whole number from " + std::to_string(lowest) + " to " +
                        std::to_string(highest));
  }
  return value.get<int>();
}

// A number the program keeps as a 32-bit float: one beyond that range would turn into an
// infinity there and give no meaningful result.
float FloatOf(const json& value, const std::string& where) {
  // JSON integers pass as well as fractions. The range is tested on the double, before the cast:
  // 3.4028235e38 is kept as the largest float, while 1e39 is refused.
  if (!value.is_number()) throw ScenarioError(where + " must be a number");
  const double number = value.get<double>();
  if (!IsWithinFloatRange(number)) throw ScenarioError(where + " is beyond the range of a 32-bit float");
  return static_cast<float>(number);
}

// A site text as the header box holds it: its leading number (0 when there is none) must
// lie where a site may.
std::string SiteTextField(const json& object, const char* name, bool (*inRange)(double), const char* range) {
  std::string text = TextField(object, name);
  // Only the leading number is checked, and the text is returned unchanged because the run takes
  // texts as its header inputs. So "90.5N" is refused as a latitude for its 90.5, while "abc"
  // counts as 0 and passes.
  if (!inRange(LeadingNumber(text))) throw ScenarioError(std::string("\"") + name + "\" must lie within " + range);
  return text;
}

// Both coordinates share one label, so a message names the point but not which of x and y was
// wrong.
std::pair<float, float> PointOf(const json& value, const std::string& where) {
  if (!value.is_array() || value.size() != 2) throw ScenarioError(where + " must be a pair [x, y]");
  return {FloatOf(value[0], where), FloatOf(value[1], where)};
}

// Checks the form of one building's values. How many vertices fit is a matter of all buildings
// together and is settled in ParseScenario.
SceneBuilding BuildingOf(const json& value, const std::string& where) {
  SceneBuilding building;
  const json& points = Field(value, "points", where);
  if (!points.is_array()) throw ScenarioError(where + ": \"points\" must be a list");
  for (std::size_t i = 0; i < points.size(); ++i) {
    building.points.push_back(PointOf(points[i], where + " point " + std::to_string(i)));
  }
  building.height = FloatOf(Field(value, "height", where), where + " height");
  return building;
}

// The comparison is exact, so "Large" is refused. A value that is not a text equals none of the
// three and ends in the same error.
MeshPreset PresetOf(const json& value, const std::string& where) {
  if (value == "small") return MeshPreset::Small;
  if (value == "middle") return MeshPreset::Middle;
  if (value == "large") return MeshPreset::Large;
  throw ScenarioError(where + ": \"preset\" must be \"small\", \"middle\" or \"large\"");
}

// Reads just the fields its kind needs: the others keep their defaults in RunRequest, and extra
// members in the JSON are ignored.
RunRequest RunOf(const json& value, const std::string& where) {
  RunRequest run;
  const json& kind = Field(value, "kind", where);
  if (kind == "point") {
    run.kind = RunKind::Point;
    const auto [x, y] = PointOf(Field(value, "click", where), where + " click");
    run.clickX = x;
    run.clickY = y;
  } else if (kind == "one_time") {
    run.kind = RunKind::OneTime;
    // The upper bound is the last index of the sun tables, inclusive, so an accepted step always
    // has an entry there.
    run.timeStep = IntegerField(value, "time_step", 0, SunTable::kLastStep, where);
  } else if (kind == "mean") {
    run.kind = RunKind::Mean;
    run.preset = PresetOf(Field(value, "preset", where), where);
  } else {
    throw ScenarioError(where + ": \"kind\" must be \"point\", \"one_time\" or \"mean\"");
  }
  return run;
}

}  // namespace

// The first check that fails throws, so the caller gets either a complete scenario or one message,
// never a half-filled scene.
Scenario ParseScenario(const json& document) {
  if (!document.is_object()) throw ScenarioError("the scenario must be a JSON object");
  Scenario scenario;
  scenario.latitudeText = SiteTextField(document, "lat", IsSiteLatitude, "0..90");
  scenario.longitudeText = SiteTextField(document, "lon", IsSiteLongitude, "0..180");
  scenario.dateText = TextField(document, "date");
  // Parsed only to be checked, so that 2024/02/30 is refused; the text itself is what goes on to
  // the runs.
  if (!ParseDateText(scenario.dateText)) throw ScenarioError("\"date\" is not a date of the form yyyy/MM/dd");
  scenario.maskIndex = IntegerField(document, "mask_index", 0, 30, "scenario");
  scenario.scaleStep = IntegerField(document, "scale_step", 0, 40, "scenario");

  const json& buildings = Field(document, "buildings", "scenario");
  if (!buildings.is_array()) throw ScenarioError("\"buildings\" must be a list");
  // Counts vertices over all buildings, since they share the table's slots. A repeated closing
  // vertex counts too: 400 buildings of five points take 2000 slots and fit, but 401 take 2005 and
  // are refused, though 501 buildings are allowed.
  std::size_t slots = 0;
  for (std::size_t k = 0; k < buildings.size(); ++k) {
    scenario.buildings.push_back(BuildingOf(buildings[k], "building " + std::to_string(k)));
    slots += scenario.buildings.back().points.size();
  }
  if (scenario.buildings.size() > static_cast<std::size_t>(BuildingTable::kBuildings) ||
      slots > static_cast<std::size_t>(BuildingTable::kVertexSlots)) {
    throw ScenarioError("the buildings do not fit the building table (501 buildings, 2001 vertices)");
  }

  const json& runs = Field(document, "runs", "scenario");
  if (!runs.is_array()) throw ScenarioError("\"runs\" must be a list");
  // Runs are numbered from 0 in messages, as buildings and points are. An empty list is accepted
  // and gives a document with no runs.
  for (std::size_t r = 0; r < runs.size(); ++r) scenario.runs.push_back(RunOf(runs[r], "run " + std::to_string(r)));
  return scenario;
}

}  // namespace umbrane::scenario
