// Runs the oblique-scenario program as a user would and checks what it writes.

#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <string>

#include <nlohmann/json.hpp>

#include "commandline/standard_output.h"
#include "commandline/testing/usual_manners_checks.h"
#include "core/testing/program_run.h"
#include "core/testing/scenario_runner_checks.h"
#include "core/testing/scratch_folder.h"

namespace {

using nlohmann::json;

using Outcome = umbrane::testing::ProgramOutcome;
using umbrane::testing::ReadFile;

// Runs the program on the argument ("-" reads the input text from standard input).
Outcome RunProgram(const std::string& argument, const std::string& input = "") {
  // An empty input is what standard input carries when the argument names a file; only "-" makes
  // the text matter.
  return umbrane::testing::RunProgram(OBLIQUE_SCENARIO_PROGRAM, umbrane::testing::ShellWord(argument), input);
}

// Altered scenes go through standard input, so a test can change one member in memory without
// writing a scene file.
Outcome RunScene(const json& scene) { return RunProgram("-", scene.dump()); }

// Uses EXPECT because ASSERT needs a function that returns void. A run that failed gives back a
// null value instead of parsing its output; a later look-up by key in a const null value throws,
// which ends the test as failed.
json Succeeds(const Outcome& outcome) {
  EXPECT_EQ(outcome.exitCode, 0) << outcome.err;
  EXPECT_EQ(outcome.err, "");
  return outcome.exitCode == 0 ? json::parse(outcome.out) : json();
}

// Folder of the scene files, set by the build. File names are joined to it with a leading slash.
const std::string kScenes = OBLIQUE_SCENARIO_SCENES;

json ReadJson(const std::string& path) { return json::parse(ReadFile(path)); }

// Same members, same texts and flags, numbers within a relative 1e-6 (1e-6 absolute below 1).
void ExpectSameDocument(const json& actual, const json& expected, const std::string& where) {
  // Numbers come before the type comparison because nlohmann keeps integers, unsigned integers and
  // floats as different types: an expected 1000 and an actual 1000.0 would fail it although they
  // are the same number.
  if (expected.is_number()) {
    ASSERT_TRUE(actual.is_number()) << where << ": " << actual;
    const double e = expected.get<double>();
    const double a = actual.get<double>();
    // For an expected 536.312927 the allowance is about 0.00054; for 0.1 it is 1e-6, since the
    // factor never drops below 1.
    EXPECT_NEAR(a, e, 1e-6 * std::max(1.0, std::fabs(e))) << where;
    return;
  }
  // Ends only this call when the types differ, so the caller's loop still goes on to its next
  // member and one run can report several differences.
  ASSERT_EQ(actual.type(), expected.type()) << where << ": " << actual << " expected " << expected;
  if (expected.is_object()) {
    // Equal counts together with every expected key being present mean that the two sets of keys
    // are the same; an extra member in the output is caught by the count.
    ASSERT_EQ(actual.size(), expected.size()) << where << ": " << actual;
    for (const auto& [key, value] : expected.items()) {
      ASSERT_TRUE(actual.contains(key)) << where << ": missing " << key;
      // The path grows with the descent, giving for example "output.walls[0].height" in the
      // failure message.
      ExpectSameDocument(actual.at(key), value, where + "." + key);
    }
  } else if (expected.is_array()) {
    // Must hold before the loop, which indexes the actual list by the expected list's length.
    ASSERT_EQ(actual.size(), expected.size()) << where;
    for (std::size_t i = 0; i < expected.size(); ++i) {
      ExpectSameDocument(actual[i], expected[i], where + "[" + std::to_string(i) + "]");
    }
  } else {
    EXPECT_EQ(actual, expected) << where;
  }
}

TEST(ObliqueScenario, WorkedExampleGivesTheDocumentedResults) {
  const json document = Succeeds(RunProgram(kScenes + "/worked_example.json"));
  ExpectSameDocument(document, ReadJson(kScenes + "/worked_example_expected.json"), "output");
  // Whole numbers are written as integers, floats so that they read back to the same float.
  EXPECT_TRUE(document["geometry"]["source_height"].is_number_integer());
  EXPECT_TRUE(document["flat_scale_step"].is_number_integer());
  // Stricter than the comparison above: neighbouring floats near 536 lie about 0.00006 apart, so
  // the 0.00054 allowed there would let several of them pass, while this accepts one float only.
  EXPECT_EQ(static_cast<float>(document["geometry"]["flat_height"].get<double>()), 536.312927f);
}

// Compares the raw text, so number formatting and layout have to agree as well as the values.
TEST(ObliqueScenario, StandardInputGivesWhatTheFileGives) {
  const std::string scene = ReadFile(kScenes + "/worked_example.json");
  EXPECT_EQ(RunProgram("-", scene).out, RunProgram(kScenes + "/worked_example.json").out);
}

// The worked example without its refresh rule. A test then either sets a rule itself or gets the
// behaviour for a scene that names none, which is to refresh whenever altitudes are given. Erasing
// an absent member does nothing.
json TwoRoofScene() {
  json scene = ReadJson(kScenes + "/worked_example.json");
  scene.erase("refresh");
  return scene;
}

TEST(ObliqueScenario, WithoutAltitudesTheGeometryInForceIsUsed) {
  json scene = TwoRoofScene();
  scene.erase("altitudes");
  scene["walls"][0]["roof"] = 0.0;  // a whole number written with a point
  // The scale given here, 0.1, is far from the 0.808918 expected below, so passing it through
  // unchanged would fail. For a view 780 wide the derived value is 536.312927 / (780 * 0.85) =
  // 0.808918.
  scene["geometry"] = {{"source_height", 1000}, {"slide_height", 500}, {"flat_height", 536.312927},
                       {"slide_angle", 21.2051125}, {"meter_per_pixel", 0.1}};
  const json out = Succeeds(RunScene(scene));
  EXPECT_FALSE(out.contains("image_height_check"));
  // A refresh that was not performed still has its entry, with null for the ratio and tilt that
  // were never worked out.
  EXPECT_EQ(out["refresh"], json({{"performed", false}, {"refused", false}, {"ratio", nullptr}, {"table_tilt", nullptr}}));
  EXPECT_NEAR(out["walls"][0]["height"].get<double>(), 38.1177, 1e-4);
  // The flat view's entry derives the scale anew from the slant distance and the width.
  EXPECT_NEAR(out["geometry"]["meter_per_pixel"].get<double>(), 0.808918, 1e-6);
  EXPECT_NEAR(out["roofs"][0]["flat"][1][0].get<double>(), 76.977, 1e-3);
}

TEST(ObliqueScenario, TheFlatViewEntryRefreshesOnlyWithoutGeometry) {
  json scene = TwoRoofScene();
  // Under this rule the slant distance in flat_height decides: the first run has none and
  // refreshes, the second brings 300 and must be left alone.
  scene["refresh"] = "when_no_geometry";
  const json fresh = Succeeds(RunScene(scene));
  EXPECT_TRUE(fresh["refresh"]["performed"]);
  EXPECT_NEAR(fresh["geometry"]["flat_height"].get<double>(), 536.313, 1e-3);

  scene["geometry"]["flat_height"] = 300;
  scene["geometry"]["slide_angle"] = 10;
  const json loaded = Succeeds(RunScene(scene));
  EXPECT_FALSE(loaded["refresh"]["performed"]);
  EXPECT_EQ(loaded["refresh"]["ratio"], nullptr);
  EXPECT_EQ(loaded["geometry"]["flat_height"], 300);
  // Had the altitudes been applied, the source height would have been set from them; 0 is what a
  // member left out of the geometry reads as.
  EXPECT_EQ(loaded["geometry"]["source_height"], 0);
}

TEST(ObliqueScenario, ARefusedRatioKeepsTheGeometryAndNoRoofCanBePlaced) {
  json scene = TwoRoofScene();
  // The boxes take numbers and texts alike. 100 over 1000 gives the ratio 0.1, which the tilt
  // table does not cover.
  scene["altitudes"] = {{"flat_m", 1000}, {"flat_ft", "3281"}, {"oblique_m", "100"}};
  const json out = Succeeds(RunScene(scene));
  EXPECT_EQ(out["image_height_check"], "画像の高度が低すぎます。");
  EXPECT_EQ(out["refresh"]["refused"], true);
  EXPECT_NEAR(out["refresh"]["ratio"].get<double>(), 0.1, 1e-12);
  // -1 marks a ratio outside the table. The ratio itself is still reported, so the output shows
  // what was refused.
  EXPECT_EQ(out["refresh"]["table_tilt"], -1);
  // The scene brings no slant distance and the refusal writes none, so both the distance and the
  // scale stay 0.
  EXPECT_EQ(out["geometry"]["flat_height"], 0);
  EXPECT_EQ(out["geometry"]["meter_per_pixel"], 0);
  EXPECT_EQ(out["walls"][0], json({{"height", nullptr}, {"height_text", ""}}));
  // With no slant distance every point lies at the origin and a roof with walls is 0 m high;
  // a roof without walls keeps its height.
  EXPECT_EQ(out["roofs"][0]["height"], 0);
  EXPECT_EQ(out["roofs"][0]["label"], "0m");
  EXPECT_EQ(out["roofs"][1]["height"], 12.5);
  for (const json& roof : out["roofs"]) {
    for (const json& point : roof["flat"]) EXPECT_EQ(point, json::array({0, 0}));
    for (const json& point : roof["site"]) EXPECT_EQ(point, json::array({0, 0}));
  }
  // With every point at the origin the x extent is 0, which fits the highest flat step, 40. The
  // main view's steps start ten later, hence 40 - 10 = 30 with the same scale of 12.
  EXPECT_EQ(out["flat_scale_step"], 40);
  EXPECT_EQ(out["hand_over"], json({{"main_step", 30}, {"main_scale", 12}}));
}

TEST(ObliqueScenario, NoRoofFitsTheWidestStepAndWallsOfNoRoofCountForNone) {
  json scene = TwoRoofScene();
  scene["roofs"] = json::array();
  // The outer braces hold one object, so nlohmann builds a list with a single wall. Its owner, 7,
  // matches no roof, yet the wall is accepted and keeps its place in the output.
  scene["walls"] = {{{"top", {0, 10}}, {"foot", {0, -10}}, {"roof", 7}}};
  const json out = Succeeds(RunScene(scene));
  EXPECT_EQ(out["roofs"], json::array());
  EXPECT_EQ(out["walls"].size(), 1u);
  // Without roofs there is no extent to fit and the step is 0. Flat steps below 10 hand over to
  // main step 0, whose scale is 0.06.
  EXPECT_EQ(out["flat_scale_step"], 0);
  EXPECT_EQ(out["hand_over"]["main_step"], 0);
  EXPECT_EQ(static_cast<float>(out["hand_over"]["main_scale"].get<double>()), 0.06f);
}

TEST(ObliqueScenario, InvalidInputExitsWithOneLineAndNoOutput) {
  const json base = ReadJson(kScenes + "/worked_example.json");
  struct Change {
    const char* what;
    json scene;
  };
  // Copies the base each time, so the changes never add up. The look-up by pointer creates a
  // missing member, which lets "/geometry/flat_height" work whether or not the base has a
  // geometry.
  auto with = [&](const char* pointer, json value) {
    json scene = base;
    scene[json::json_pointer(pointer)] = std::move(value);
    return scene;
  };
  auto without = [&](const char* member) {
    json scene = base;
    scene.erase(member);
    return scene;
  };
  // The three oversized scenes are well formed apart from their counts. 502 roofs and 802 wall
  // lines are one more than the 501 and 801 accepted in the capacity test below.
  json tooManyRoofs = base;
  tooManyRoofs["roofs"] = json::array();
  for (int k = 0; k < 502; ++k) tooManyRoofs["roofs"].push_back({{"points", json::array()}});
  json tooManyPoints = base;
  tooManyPoints["roofs"] = {{{"points", json::array()}}};
  for (int i = 0; i < 2002; ++i) tooManyPoints["roofs"][0]["points"].push_back({i, 0});
  json tooManyWalls = base;
  tooManyWalls["walls"] = json::array();
  for (int w = 0; w < 802; ++w) tooManyWalls["walls"].push_back({{"top", {0, 1}}, {"foot", {0, 0}}, {"roof", 0}});
  // Leaving out the altitudes is allowed by itself, as an earlier test shows; it is an error only
  // together with a rule that may need them.
  json refreshWithoutBoxes = without("altitudes");
  refreshWithoutBoxes["refresh"] = "when_no_geometry";

  // Each entry departs from a valid scene in one respect, so its failure can be put down to that.
  // The owners 32768 and -32769 lie just outside the 16-bit range, and 1e39 is a valid double but
  // above the largest float, about 3.4e38.
  const Change changes[] = {
      {"not an object", json::array({1, 2})},
      {"no view width", without("view_width")},
      {"zero view width", with("/view_width", 0)},
      {"negative view width", with("/view_width", -780)},
      {"view width as text", with("/view_width", "780")},
      {"no roofs", without("roofs")},
      {"roofs not a list", with("/roofs", json::object())},
      {"roof without points", with("/roofs/0", {{"height", 3}})},
      {"point of three", with("/roofs/0/points/1", {1, 2, 3})},
      {"point as text", with("/roofs/0/points/1", {"1", 2})},
      {"height as text", with("/roofs/1/height", "12.5")},
      {"height beyond float", with("/roofs/1/height", 1e39)},
      {"geometry beyond float", with("/geometry/flat_height", -1e300)},
      {"north as text", with("/north_angle", "30")},
      {"unknown refresh", with("/refresh", "sometimes")},
      {"refresh without altitudes", refreshWithoutBoxes},
      {"box as flag", with("/altitudes/flat_m", true)},
      {"altitudes as list", with("/altitudes", json::array())},
      {"wall without foot", with("/walls/0", {{"top", {1, 2}}, {"roof", 0}})},
      {"wall owner beyond int16", with("/walls/0/roof", 32768)},
      {"wall owner not whole", with("/walls/0/roof", 0.5)},
      {"wall owner as text", with("/walls/0/roof", "0")},
      {"wall owner below int16", with("/walls/0/roof", -32769)},
      {"walls not a list", with("/walls", 3)},
      {"502 roofs", tooManyRoofs},
      {"2002 points", tooManyPoints},
      {"802 wall lines", tooManyWalls},
  };
  for (const Change& change : changes) {
    const Outcome outcome = RunScene(change.scene);
    EXPECT_EQ(outcome.exitCode, 2) << change.what;
    EXPECT_EQ(outcome.out, "") << change.what;
    // Needed before the next check, which an empty text would pass: find gives npos, and size() -
    // 1 wraps round to the same value.
    EXPECT_FALSE(outcome.err.empty()) << change.what;
    // The first newline being the last character means that there is exactly one line and that it
    // is ended.
    EXPECT_EQ(outcome.err.find('\n'), outcome.err.size() - 1) << change.what << ": " << outcome.err;
  }

  // Texts that fail while being parsed, before any member is looked at. 1e400 is correct JSON
  // syntax but exceeds the largest double, about 1.8e308.
  for (const char* text : {"", "{", "{\"view_width\": 1e400, \"roofs\": []}", "[1,]"}) {
    const Outcome outcome = RunProgram("-", text);
    EXPECT_EQ(outcome.exitCode, 2) << text;
    EXPECT_EQ(outcome.err.find('\n'), outcome.err.size() - 1) << text << ": " << outcome.err;
  }
  EXPECT_EQ(RunProgram(kScenes + "/no_such_scene.json").exitCode, 2);
}

// Values each within their range whose results are not: a roof so high that its footprint,
// turned to north, leaves the float range, and altitudes whose ratio leaves a double. The
// scene is refused naming the member, rather than printed with null cells; the same roof
// not turned stays within the range and prints numbers only.
TEST(ObliqueScenario, ResultsBeyondTheirRangeAreRefusedNamingTheMember) {
  json highRoof = ReadJson(kScenes + "/worked_example.json");
  // 3.3e38 still fits a float, so the height passes its own range check and only the turned
  // footprint overflows.
  highRoof["roofs"][1] = {{"points", {{-600, 50}, {600, 50}, {600, 0}, {-600, 50}}}, {"height", 3.3e38}};
  json notTurned = highRoof;
  notTurned["north_angle"] = 0;
  json ratio = ReadJson(kScenes + "/worked_example.json");
  // Both values are ordinary doubles, but 1e300 / 1e-40 = 1e340 is not.
  ratio["altitudes"]["flat_m"] = 1e-40;
  ratio["altitudes"]["oblique_m"] = 1e300;

  struct Case {
    const char* what;
    json scene;
    // Part of the error line that has to appear; the rest of the wording is left open.
    const char* named;
  };
  const Case cases[] = {
      {"footprint turned beyond a float", highRoof, "roof 1 \"height\" 3.29999997e+38 puts its footprint"},
      {"ratio beyond a double", ratio, "\"oblique_m\" over \"flat_m\""},
  };
  for (const Case& c : cases) {
    const Outcome outcome = RunScene(c.scene);
    EXPECT_EQ(outcome.exitCode, 2) << c.what;
    EXPECT_EQ(outcome.out, "") << c.what;
    EXPECT_NE(outcome.err.find(c.named), std::string::npos) << c.what << ": " << outcome.err;
  }

  const json out = Succeeds(RunScene(notTurned));
  // nlohmann writes infinities and NaN as null, so a dump without that word shows that no result
  // overflowed.
  EXPECT_EQ(out.dump().find("null"), std::string::npos) << out.dump();
}

TEST(ObliqueScenario, CapacitiesThemselvesAreAccepted) {
  json scene = ReadJson(kScenes + "/worked_example.json");
  scene["roofs"] = json::array();
  // Closed triangles, the first point repeated at the end. Together with the emptied first roof
  // they show that a roof may also have no points.
  for (int k = 0; k < 501; ++k) scene["roofs"].push_back({{"points", {{k, 0}, {k + 1, 0}, {k, 1}, {k, 0}}}});
  scene["roofs"][0]["points"] = json::array();
  scene["walls"] = json::array();
  // The remainder keeps the owners within 0 to 500, the indices of the 501 roofs.
  for (int w = 0; w < 801; ++w) scene["walls"].push_back({{"top", {0, 1}}, {"foot", {0, 0}}, {"roof", w % 501}});
  const json out = Succeeds(RunScene(scene));
  EXPECT_EQ(out["roofs"].size(), 501u);
  EXPECT_EQ(out["walls"].size(), 801u);
}

// A document that cannot be written (standard output past a file-size limit of nothing) is a
// failure with one line that gives the system's reason, not a success with the document lost.
TEST(ObliqueScenario, AnUnwritableResultExitsWithOneAndOneLine) {
  const Outcome outcome = umbrane::testing::RunProgramWithFullOutput(
      OBLIQUE_SCENARIO_PROGRAM, umbrane::testing::ShellWord(kScenes + "/worked_example.json"));
  // 1 stands for a result that could not be written, apart from the 2 given for a scene that is
  // refused.
  EXPECT_EQ(outcome.exitCode, 1);
  EXPECT_EQ(outcome.err, std::string("oblique-scenario: ") + umbrane::commandline::kCannotWriteStandardOutput + ": " +
                             std::strerror(EFBIG) + "\n");
  EXPECT_EQ(outcome.out, "");
}

// A suite of its own, because GoogleTest does not allow TEST and TEST_F under one suite name. The
// fixture supplies the folder_ that the tests below pass on.
class ObliqueScenarioStreams : public umbrane::testing::ScratchFolderTest {};

const umbrane::testing::ScenarioRunner kRunner{OBLIQUE_SCENARIO_PROGRAM, "oblique-scenario"};

// Closed, read-only or past the file-size limit with its signal at the default, as a shell
// leaves it: exit 1 and one line, never a kill.
TEST_F(ObliqueScenarioStreams, UnwritableOutputEndsInOneLineNeverAKill) {
  umbrane::testing::ExpectEachOutputEndsInOneLine(kRunner, kScenes + "/worked_example.json",
                                                  umbrane::testing::OutputsNoRunnerCanWrite(folder_));
}

TEST_F(ObliqueScenarioStreams, AnUnreadableSceneEndsInOneLineNamingIt) {
  umbrane::testing::ExpectUnreadableScenesEndInOneLine(kRunner, folder_);
}

TEST_F(ObliqueScenarioStreams, MemoryThatRunsOutEndsInOneLine) {
  umbrane::testing::ExpectMemoryThatRunsOutEndsInOneLine(kRunner, folder_);
}

TEST_F(ObliqueScenarioStreams, ScenesBeyondTheBoundAreRefusedUnread) {
  umbrane::testing::ExpectScenesBeyondTheBoundAreRefused(kRunner, kScenes + "/worked_example.json", folder_);
}

// `--help` and `-h` give the usage and make nothing; an unknown option or a wrong number of
// arguments is refused with it.
TEST_F(ObliqueScenarioStreams, AnswersHelpAndRefusesWhatItsUsageDoesNotAllow) {
  // The two argument lists, none and two, are the wrong counts on either side of the single
  // argument the usage asks for.
  umbrane::testing::ExpectTheUsualManners(OBLIQUE_SCENARIO_PROGRAM, "oblique-scenario",
                                          "usage: oblique-scenario SCENE.json (or - for standard input)\n",
                                          {{}, {"a.json", "b.json"}}, {}, folder_);
}

}  // namespace
