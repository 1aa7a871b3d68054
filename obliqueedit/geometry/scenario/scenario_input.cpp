// Reading and checking a scene. Every check names the member, so a bad file is easy to fix.

#include <cmath>
#include <string>

#include "core/number_text.h"
#include "core/site_model.h"
#include "obliqueedit/geometry/scenario/oblique_scenario.h"

namespace umbrane::oblique_scenario {
namespace {

using nlohmann::json;

// Null means the member is absent. A member written as JSON null is present and goes on to the
// type checks, which refuse it. The pointer refers into the document and is good only as long as
// that lives.
const json* Member(const json& object, const char* name) {
  const auto found = object.find(name);
  return found == object.end() ? nullptr : &*found;
}

const json& RequiredMember(const json& object, const char* name, const std::string& where) {
  const json* value = Member(object, name);
  if (value == nullptr) throw ScenarioError(where + ": missing \"" + name + "\"");
  return *value;
}

// Returns its argument, as ListOf does, so a type check can wrap the lookup it guards in one
// expression.
const json& ObjectOf(const json& value, const std::string& where) {
  if (!value.is_object()) throw ScenarioError(where + " must be an object");
  return value;
}

const json& ListOf(const json& value, const std::string& where) {
  if (!value.is_array()) throw ScenarioError(where + " must be a list");
  return value;
}

// Integers are accepted as well and widened to double, so 5 and 5.0 read the same.
double FiniteNumber(const json& value, const std::string& where) {
  if (!value.is_number()) throw ScenarioError(where + " must be a number");
  const double number = value.get<double>();
  if (!std::isfinite(number)) throw ScenarioError(where + " must be finite");
  return number;
}

// A number the program keeps as a 32-bit float; it must stay finite as one.
float ScenarioFloat(const json& value, const std::string& where) {
  // A finite double can still be too large for a float: 1e39 becomes infinity here and is refused
  // by the next line.
  const float stored = static_cast<float>(FiniteNumber(value, where));
  if (!std::isfinite(stored)) throw ScenarioError(where + " is beyond the 32-bit float range");
  return stored;
}

// Only an absent member gives 0; one that is present but unusable is an error, not a default.
float OptionalFloat(const json& object, const char* name, const std::string& where) {
  const json* value = Member(object, name);
  return value == nullptr ? 0.0f : ScenarioFloat(*value, where + " \"" + name + "\"");
}

std::pair<float, float> PointOf(const json& value, const std::string& where) {
  // The size is tested before the elements are read, so a list of one or three numbers is refused
  // as a whole.
  if (!value.is_array() || value.size() != 2) throw ScenarioError(where + " must be a pair [x, y]");
  return {ScenarioFloat(value[0], where + " x"), ScenarioFloat(value[1], where + " y")};
}

// A box's text read as the editor reads it, or a number taken as it is; missing is empty.
double BoxValue(const json& altitudes, const char* name) {
  const json* value = Member(altitudes, name);
  const std::string where = std::string("altitudes \"") + name + "\"";
  if (value == nullptr) return 0.0;
  // Text takes the editor's own reading, while a plain number has to pass the finite check below.
  if (value->is_string()) return LeadingNumber(value->get<std::string>());
  return FiniteNumber(*value, where + " (a text or a number)");
}

AltitudeBoxValues AltitudesOf(const json& value) {
  const json& altitudes = ObjectOf(value, "\"altitudes\"");
  // The values are matched to the fields by position, and all are doubles, so a swapped pair would
  // compile unnoticed.
  return {BoxValue(altitudes, "flat_m"), BoxValue(altitudes, "flat_ft"), BoxValue(altitudes, "oblique_m"),
          BoxValue(altitudes, "oblique_ft")};
}

RefreshRule RefreshRuleOf(const json& document, bool haveAltitudes) {
  const json* value = Member(document, "refresh");
  // Without a "refresh" member, giving altitudes is enough to have them applied; a scene without
  // them leaves its geometry alone.
  if (value == nullptr) return haveAltitudes ? RefreshRule::Always : RefreshRule::Never;
  RefreshRule rule;
  // A value that is not a string compares unequal to all three words and ends in the error below.
  if (*value == "always") {
    rule = RefreshRule::Always;
  } else if (*value == "when_no_geometry") {
    rule = RefreshRule::WhenNoGeometry;
  } else if (*value == "never") {
    rule = RefreshRule::Never;
  } else {
    throw ScenarioError("\"refresh\" must be \"always\", \"when_no_geometry\" or \"never\"");
  }
  // RunScenario reads the boxes for both other rules without testing that they exist, so this
  // check is what keeps that access valid.
  if (rule != RefreshRule::Never && !haveAltitudes) {
    throw ScenarioError("\"refresh\" needs \"altitudes\" to read the boxes from");
  }
  return rule;
}

// Whatever the scene leaves out stays at the state's starting value of 0, so a scene without
// "geometry" has no slant distance and a WhenNoGeometry refresh will run.
ObliqueViewState StateOf(const json& document) {
  ObliqueViewState state;
  if (const json* value = Member(document, "geometry")) {
    const json& geometry = ObjectOf(*value, "\"geometry\"");
    state.geometry.gSourceHeight = OptionalFloat(geometry, "source_height", "geometry");
    state.geometry.gSlideHeight = OptionalFloat(geometry, "slide_height", "geometry");
    state.geometry.gFlatHeight = OptionalFloat(geometry, "flat_height", "geometry");
    state.geometry.gSlideAngle = OptionalFloat(geometry, "slide_angle", "geometry");
    state.gMeterPerPixel = OptionalFloat(geometry, "meter_per_pixel", "geometry");
  }
  // Read from the top level and not from "geometry", so a scene can set the north angle alone.
  if (const json* value = Member(document, "north_angle")) state.geometry.gNorthAngle = ScenarioFloat(*value, "\"north_angle\"");
  return state;
}

SceneRoof RoofOf(const json& value, const std::string& where) {
  const json& roof = ObjectOf(value, where);
  SceneRoof scene;
  const json& points = ListOf(RequiredMember(roof, "points", where), where + " \"points\"");
  // Points are numbered from 0 in messages. An empty list is accepted, and the total is checked in
  // ParseScenario, since the limit applies to all roofs together.
  for (std::size_t i = 0; i < points.size(); ++i) {
    scene.points.push_back(PointOf(points[i], where + " point " + std::to_string(i)));
  }
  scene.height = OptionalFloat(roof, "height", where);
  return scene;
}

SceneWall WallOf(const json& value, const std::string& where) {
  const json& wall = ObjectOf(value, where);
  SceneWall scene;
  scene.top = PointOf(RequiredMember(wall, "top", where), where + " \"top\"");
  scene.foot = PointOf(RequiredMember(wall, "foot", where), where + " \"foot\"");
  // A whole number, also when written with a point ("2.0").
  const json& roof = RequiredMember(wall, "roof", where);
  // Anything but a number becomes NaN, so that one message covers a wrong type, a fraction and a
  // value out of range.
  const double owner = roof.is_number() ? roof.get<double>() : std::nan("");
  // The range test is written negated because NaN fails both comparisons and is then refused. 2.0
  // passes, while 2.5 differs from its truncated value 2 and does not.
  if (!(owner >= -32768 && owner <= 32767) || owner != std::trunc(owner)) {
    throw ScenarioError(where + ": \"roof\" must be a whole number from -32768 to 32767");
  }
  // The conversion is defined only because the range was checked first. The number is not compared
  // with the roof list, so -1 is accepted too.
  scene.roof = static_cast<std::int16_t>(owner);
  return scene;
}

}  // namespace

// Checks run in a fixed order and the first failure throws, so a caller gets either a complete
// scene or one message.
Scenario ParseScenario(const json& document) {
  if (!document.is_object()) throw ScenarioError("the scene must be a JSON object");
  Scenario scenario;
  scenario.viewWidth = FiniteNumber(RequiredMember(document, "view_width", "scene"), "\"view_width\"");
  // The width is a divisor in the metres-per-pixel formula, so 0 would leave the scale undefined.
  if (!(scenario.viewWidth > 0.0)) throw ScenarioError("\"view_width\" must be above 0");

  if (const json* value = Member(document, "altitudes")) scenario.altitudes = AltitudesOf(*value);
  // Has to follow the altitudes, because both the default rule and the check on it depend on
  // whether they were given.
  scenario.refresh = RefreshRuleOf(document, scenario.altitudes.has_value());
  scenario.state = StateOf(document);

  const json& roofs = ListOf(RequiredMember(document, "roofs", "scene"), "\"roofs\"");
  std::size_t points = 0;
  for (std::size_t k = 0; k < roofs.size(); ++k) {
    scenario.roofs.push_back(RoofOf(roofs[k], "roof " + std::to_string(k)));
    // Roofs share one set of vertex slots, so their points are added up: two roofs of 1001 points
    // make 2002 and are refused, though each would fit alone.
    points += scenario.roofs.back().points.size();
  }
  // Tested after the whole list has been read, so a malformed roof is reported before an excess of
  // roofs or points.
  if (scenario.roofs.size() > static_cast<std::size_t>(BuildingTable::kBuildings) ||
      points > static_cast<std::size_t>(BuildingTable::kVertexSlots)) {
    throw ScenarioError("the roofs do not fit the building table (501 roofs, 2001 points)");
  }

  // Unlike "roofs", this member may be missing, which means the same as an empty list: the roofs
  // then keep the heights given in the scene.
  if (const json* value = Member(document, "walls")) {
    const json& walls = ListOf(*value, "\"walls\"");
    for (std::size_t w = 0; w < walls.size(); ++w) scenario.walls.push_back(WallOf(walls[w], "wall " + std::to_string(w)));
    if (scenario.walls.size() > static_cast<std::size_t>(WallTable::kWallLines)) {
      throw ScenarioError("the wall lines do not fit the wall table (801 lines)");
    }
  }
  return scenario;
}

}  // namespace umbrane::oblique_scenario
