// Runs the core-scenario program as a user would and checks what it writes.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "commandline/standard_output.h"
#include "commandline/testing/usual_manners_checks.h"
#include "core/computation_drivers.h"
#include "core/testing/preload.h"
#include "core/testing/program_run.h"
#include "core/testing/scenario_runner_checks.h"
#include "core/testing/scratch_folder.h"
#include "messagetext/name_in_message_bytes.h"

namespace umbrane {
namespace {

using nlohmann::json;

using Outcome = testing::ProgramOutcome;
using testing::ReadFile;

// Runs the program on the argument, with the text as standard input.
Outcome RunProgram(const std::string& argument, const std::string& input = "") {
  return testing::RunProgram(CORE_SCENARIO_PROGRAM, testing::ShellWord(argument), input);
}

// Every kind of run on two buildings; also the example scene a developer starts from.
const std::string kSmallScene = std::string(CORE_SCENARIO_SCENES) + "/small_scene.json";

TEST(CoreScenario, RunsTheSmallSceneAndWritesEveryResult) {
  const Outcome outcome = RunProgram(kSmallScene);
  ASSERT_EQ(outcome.exitCode, 0) << outcome.err;
  const json document = json::parse(outcome.out);
  const json& runs = document.at("runs");
  ASSERT_EQ(runs.size(), 3u);
  EXPECT_EQ(runs[0].at("kind"), "point");
  EXPECT_EQ(runs[1].at("kind"), "one_time");
  EXPECT_EQ(runs[2].at("kind"), "mean");

  for (const json& run : runs) {
    ASSERT_EQ(run.at("sun_elevation").size(), 289u);
    ASSERT_EQ(run.at("sun_azimuth").size(), 289u);
    EXPECT_NEAR(run.at("sun_azimuth")[144].get<double>(), 109.0953, 5e-5);
    EXPECT_NEAR(run.at("sun_elevation")[144].get<double>(), 77.2845, 5e-5);
    EXPECT_EQ(run.at("elevation_mask"), 10);
    // Every crossing row has six whole numbers and every filled cell a roof height.
    for (const json& crossing : run.at("crossings")) {
      ASSERT_EQ(crossing.size(), 6u);
      for (const json& field : crossing) EXPECT_TRUE(field.is_number_integer());
    }
    std::set<double> heights;
    for (const json& cell : run.at("height_grid_nonzero")) heights.insert(cell[2].get<double>());
    EXPECT_EQ(heights, (std::set<double>{12.5, 30.0}));
  }

  // Printed floats read back to the very same 32-bit float.
  const json& point = runs[0];
  EXPECT_EQ(static_cast<float>(point.at("mesh_size").get<double>()), PointCellSize(2.0f));
  EXPECT_EQ(point.at("observer"), json({163, 131}));
  ASSERT_EQ(point.at("horizon_profile").size(), 360u);
  EXPECT_GT(point.at("horizon_profile")[90].get<double>(), 0.0);  // the rectangle, just north

  const json& oneTime = runs[1];
  EXPECT_EQ(oneTime.at("time_step"), 120);
  ASSERT_EQ(oneTime.at("mesh").size(), 109u);
  ASSERT_EQ(oneTime.at("mesh")[0].size(), 91u);
  EXPECT_EQ(oneTime.at("mesh")[54][45], 0);  // the rectangle covers the site cell
  std::set<int> oneTimeValues;
  for (const json& column : oneTime.at("mesh")) {
    for (const json& value : column) oneTimeValues.insert(value.get<int>());
  }
  EXPECT_EQ(oneTimeValues, (std::set<int>{0, 1, 2}));

  const json& mean = runs[2];
  EXPECT_EQ(mean.at("mesh_size"), 4);
  ASSERT_EQ(mean.at("mesh").size(), 37u);
  ASSERT_EQ(mean.at("mesh")[0].size(), 31u);
  EXPECT_EQ(mean.at("start_time_index"), 65);
  EXPECT_EQ(mean.at("end_time_index"), 215);
}

TEST(CoreScenario, ReadsStandardInputForADash) {
  const Outcome fromFile = RunProgram(kSmallScene);
  const Outcome fromInput = RunProgram("-", ReadFile(kSmallScene));
  ASSERT_EQ(fromInput.exitCode, 0) << fromInput.err;
  EXPECT_EQ(fromInput.out, fromFile.out);
}

TEST(CoreScenario, BadInputExitsWithTwoAndOneLine) {
  const json scene = json::parse(ReadFile(kSmallScene));
  auto with = [&scene](const char* key, const json& value) {
    json changed = scene;
    changed[key] = value;
    return changed.dump();
  };
  json withoutLatitude = scene;
  withoutLatitude.erase("lat");
  const std::vector<std::string> inputs = {
      "{ not json",
      "[1, 2]",
      withoutLatitude.dump(),
      with("date", "2024/02/30"),
      with("mask_index", 31),
      with("scale_step", -1),
      with("runs", json::array({{{"kind", "sideways"}}})),
      with("runs", json::array({{{"kind", "mean"}, {"preset", "huge"}}})),
      with("buildings", json::array({{{"points", json::array({json::array({1, 2, 3})})}, {"height", 3}}})),
      // Needs more crossings than the core accepts.
      with("buildings", json::array({{{"points", {{0, 0}, {0, 1.0e7}, {1, 0}, {0, 0}}}, {"height", 3}}})),
  };
  for (const std::string& input : inputs) {
    const Outcome outcome = RunProgram("-", input);
    EXPECT_EQ(outcome.exitCode, 2) << input;
    EXPECT_TRUE(outcome.out.empty()) << input;
    ASSERT_FALSE(outcome.err.empty()) << input;
    EXPECT_EQ(outcome.err.find('\n'), outcome.err.size() - 1) << outcome.err;
  }
  EXPECT_EQ(RunProgram("/nonexistent/scene.json").exitCode, 2);
}

// What the program cannot hold is refused by name: a site outside 0..90 / 0..180 and a
// height or coordinate beyond the 32-bit float range. A site text without a number reads
// as 0, as the header box takes it.
TEST(CoreScenario, RefusesWhatTheProgramCannotHoldNamingTheField) {
  const json scene = json::parse(ReadFile(kSmallScene));
  auto with = [&scene](const char* key, const json& value) {
    json changed = scene;
    changed[key] = value;
    return changed.dump();
  };
  auto building = [](const json& points, const json& height) {
    return json::array({{{"points", points}, {"height", height}}});
  };
  const json square = {{0, 0}, {3, 0}, {3, 2}, {0, 2}, {0, 0}};
  struct Case {
    std::string input;
    const char* field;
  };
  const Case cases[] = {
      {with("lat", "-91"), "\"lat\""},
      {with("lat", "1e308"), "\"lat\""},
      {with("lat", "90.5N"), "\"lat\""},
      {with("lon", "180.01"), "\"lon\""},
      {with("lon", "-0.5"), "\"lon\""},
      {with("buildings", building(square, 1e308)), "building 0 height"},
      {with("buildings", building(square, -3.5e38)), "building 0 height"},
      {with("buildings", building({{0, 0}, {1e308, 0}, {3, 2}, {0, 0}}, 3)), "building 0 point 1"},
      {with("buildings", building({{0, 0}, {3, 0}, {3, -1e39}, {0, 0}}, 3)), "building 0 point 2"},
      {with("runs", json::array({{{"kind", "point"}, {"click", {1, 1e300}}}})), "run 0 click"},
  };
  for (const Case& c : cases) {
    const Outcome outcome = RunProgram("-", c.input);
    EXPECT_EQ(outcome.exitCode, 2) << c.input;
    EXPECT_TRUE(outcome.out.empty()) << c.input;
    EXPECT_NE(outcome.err.find(c.field), std::string::npos) << outcome.err;
  }

  // The largest float itself is held, and so is a site text without a number.
  const Outcome largest = RunProgram("-", with("buildings", building(square, 3.4028235e38)));
  EXPECT_EQ(largest.exitCode, 0) << largest.err;
  const Outcome noNumber = RunProgram("-", with("lat", "abc"));
  ASSERT_EQ(noNumber.exitCode, 0) << noNumber.err;
  EXPECT_EQ(json::parse(noNumber.out).at("runs").size(), 3u);
}

// Results that cannot be written (a full disk) are a failure with one line and exit 1, not
// a success with the document lost, nor a refusal of the scene. The line names the folder of
// the spool, the first file past the limit, and says why.
TEST(CoreScenario, UnwritableResultsExitWithOneAndOneLine) {
  const std::filesystem::path spoolFolder = testing::ScratchDirectory("core_scenario_spool");
  const Outcome outcome = testing::RunProgramWithFullOutput(
      "env", "TMPDIR=" + testing::ShellWord(spoolFolder.string()) + " " + testing::ShellWord(CORE_SCENARIO_PROGRAM) +
                 " " + testing::ShellWord(kSmallScene));
  std::filesystem::remove_all(spoolFolder);
  EXPECT_EQ(outcome.exitCode, 1);
  EXPECT_EQ(outcome.err, "core-scenario: cannot write the results to a temporary file in " +
                             messagetext::NameInMessageBytes(spoolFolder.string()) + ": " + std::strerror(EFBIG) + "\n");
  EXPECT_EQ(outcome.out, "");
}

// Every run of these tests spools its results into the test's scratch folder, which a line
// about the spool names.
class CoreScenarioStreams : public testing::ScratchFolderTest {
 protected:
  void SetUp() override {
    ScratchFolderTest::SetUp();
    if (const char* before = std::getenv("TMPDIR")) temporaryFolderBefore_ = before;
    setenv("TMPDIR", folder_.c_str(), 1);
  }
  void TearDown() override {
    if (temporaryFolderBefore_) {
      setenv("TMPDIR", temporaryFolderBefore_->c_str(), 1);
    } else {
      unsetenv("TMPDIR");
    }
    ScratchFolderTest::TearDown();
  }

 private:
  std::optional<std::string> temporaryFolderBefore_;
};

const testing::ScenarioRunner kRunner{CORE_SCENARIO_PROGRAM, "core-scenario"};

// Closed, read-only or past the file-size limit with its signal at the default, as a shell
// leaves it: exit 1 and one line, never a kill. The results are spooled to a temporary file
// first, which the same limit holds: it too ends in one line; and a standard output closed
// must not let that file take its number and swallow the document.
TEST_F(CoreScenarioStreams, UnwritableOutputEndsInOneLineNeverAKill) {
  std::vector<testing::UnwritableOutput> outputs = testing::OutputsNoRunnerCanWrite(folder_);
  const std::string output = folder_ + "/output";
  testing::WriteWholeFile(output, "");
  outputs.push_back({"results spooled past the file-size limit", "> " + testing::ShellWord(output), {.fileSize = 1000},
                     "cannot write the results to a temporary file in " + messagetext::NameInMessageBytes(folder_) + ": " +
                         std::strerror(EFBIG),
                     output});
  testing::ExpectEachOutputEndsInOneLine(kRunner, kSmallScene, outputs);
}

TEST_F(CoreScenarioStreams, AnUnreadableSceneEndsInOneLineNamingIt) {
  testing::ExpectUnreadableScenesEndInOneLine(kRunner, folder_);
}

TEST_F(CoreScenarioStreams, MemoryThatRunsOutEndsInOneLine) {
  testing::ExpectMemoryThatRunsOutEndsInOneLine(kRunner, folder_);
}

TEST_F(CoreScenarioStreams, ScenesBeyondTheBoundAreRefusedUnread) {
  testing::ExpectScenesBeyondTheBoundAreRefused(kRunner, kSmallScene, folder_);
}

// The scene (the small scene unless named) run with TMPDIR as given, and the environment's
// further `assignments` (shell words), its document in the scratch folder's "output".
Outcome RunWithTemporaryFolder(const std::function<bool()>& setUp, const std::string& folder,
                               const std::string& temporaryFolder, const std::string& assignments = "",
                               const std::string& scene = kSmallScene) {
  return testing::RunCommandInChild(setUp, assignments + " TMPDIR=" + testing::ShellWord(temporaryFolder) + " " +
                                               testing::ShellWord(CORE_SCENARIO_PROGRAM) + " " +
                                               testing::ShellWord(scene) + " > " +
                                               testing::ShellWord(folder + "/output"));
}

// The results are spooled where TMPDIR says when it is an absolute path: one that is missing
// or no folder fails the run with one line naming it, never a spool made elsewhere. A
// relative one would depend on where the runner was started, and is passed over for /tmp, as
// an empty one is. The spool has no name: a run leaves its folder as it was.
TEST_F(CoreScenarioStreams, TheResultsAreSpooledWhereTmpdirSays) {
  const std::string room = folder_ + "/room";
  std::filesystem::create_directory(room);
  testing::WriteWholeFile(folder_ + "/file", "");
  const std::string cannotCreate =
      "core-scenario: cannot create a temporary file for the results in " + messagetext::NameInMessageBytes(folder_);
  struct Case {
    const char* what;
    std::string temporaryFolder;
    int exitCode;
    std::string err;
  };
  const Case cases[] = {
      {"a missing folder", folder_ + "/missing", 1, cannotCreate + "/missing: " + std::strerror(ENOENT) + "\n"},
      {"a missing folder named with a newline", folder_ + "/new\nline", 1,
       cannotCreate + "/new\\nline: " + std::strerror(ENOENT) + "\n"},
      {"a file", folder_ + "/file", 1, cannotCreate + "/file: " + std::strerror(ENOTDIR) + "\n"},
      {"a folder", room, 0, ""},
      {"a relative path", "missing", 0, ""},
      {"empty", "", 0, ""},
  };
  const Outcome expected = RunProgram(kSmallScene);
  ASSERT_EQ(expected.exitCode, 0) << expected.err;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Outcome outcome = RunWithTemporaryFolder([] { return true; }, folder_, c.temporaryFolder);
    EXPECT_EQ(outcome.exitCode, c.exitCode);
    EXPECT_EQ(outcome.err, c.err);
    EXPECT_TRUE(ReadFile(folder_ + "/output") == (c.exitCode == 0 ? expected.out : ""))
        << "the document is not the one a run without TMPDIR writes";
  }
  EXPECT_TRUE(std::filesystem::is_empty(room)) << "the spool was left in TMPDIR";
}

// A TMPDIR on a disk with no room fails the run though /tmp has room: the spool is made
// there and nowhere else, and the line names it and says why. The disk is a file system of
// a few kilobytes, seen by the run alone, which needs root.
TEST_F(CoreScenarioStreams, ATmpdirWithNoRoomFailsTheRun) {
  if (geteuid() != 0) GTEST_SKIP() << "a file system of the test's own can only be mounted by root";
  const std::string full = folder_ + "/full";
  std::filesystem::create_directory(full);
  const Outcome outcome = RunWithTemporaryFolder(testing::SmallFileSystemAt(full, 4096), folder_, full);
  ASSERT_NE(outcome.exitCode, -1) << "no file system could be mounted on " << full;
  EXPECT_EQ(outcome.exitCode, 1);
  EXPECT_EQ(outcome.err, "core-scenario: cannot write the results to a temporary file in " +
                             messagetext::NameInMessageBytes(full) + ": " + std::strerror(ENOSPC) + "\n");
  EXPECT_TRUE(ReadFile(folder_ + "/output").empty()) << "a document was written";
}

// Results smaller than the spool's buffer, as a scene with no runs gives, reach the spool's
// disk only at its last flush: on a full TMPDIR that flush fails the run as a write before it
// would, never a success with an empty document. The disk is the run's own, which needs root.
TEST_F(CoreScenarioStreams, ResultsWithinTheSpoolsBufferFailOnAFullTmpdir) {
  if (geteuid() != 0) GTEST_SKIP() << "a file system of the test's own can only be mounted by root";
  json scene = json::parse(ReadFile(kSmallScene));
  scene["runs"] = json::array();
  const std::string noRuns = folder_ + "/no_runs.json";
  testing::WriteWholeFile(noRuns, scene.dump());
  const Outcome fine = RunWithTemporaryFolder([] { return true; }, folder_, folder_, "", noRuns);
  ASSERT_EQ(fine.exitCode, 0) << fine.err;
  ASSERT_EQ(ReadFile(folder_ + "/output"), "{\"runs\":[]}\n");

  const std::string full = folder_ + "/full";
  std::filesystem::create_directory(full);
  const Outcome outcome = RunWithTemporaryFolder(testing::FullDiskAt(full), folder_, full, "", noRuns);
  ASSERT_NE(outcome.exitCode, -1) << "no full file system could be mounted on " << full;
  EXPECT_EQ(outcome.exitCode, 1);
  EXPECT_EQ(outcome.err, "core-scenario: cannot write the results to a temporary file in " +
                             messagetext::NameInMessageBytes(full) + ": " + std::strerror(ENOSPC) + "\n");
  EXPECT_TRUE(ReadFile(folder_ + "/output").empty()) << "a document was written";
}

// A standard output on a full disk is said with the system's reason, as a file-size limit is:
// the two call for different remedies. The disk is the run's own, which needs root.
TEST_F(CoreScenarioStreams, AFullStandardOutputIsSaidWithItsReason) {
  if (geteuid() != 0) GTEST_SKIP() << "a file system of the test's own can only be mounted by root";
  const std::string full = folder_ + "/full";
  std::filesystem::create_directory(full);
  const Outcome outcome = RunWithTemporaryFolder(testing::FullDiskAt(full), full, folder_);
  ASSERT_NE(outcome.exitCode, -1) << "no full file system could be mounted on " << full;
  EXPECT_EQ(outcome.exitCode, 1);
  EXPECT_EQ(outcome.err, std::string("core-scenario: cannot write the results to standard output: ") +
                             std::strerror(ENOSPC) + "\n");
}

// A text that is no JSON is said with the file and the place where it goes wrong, in words
// of the runner's own, not the JSON library's (its exception names its internals).
TEST_F(CoreScenarioStreams, TextThatIsNoJsonIsSaidWithWhereItGoesWrong) {
  struct Case {
    const char* what;
    std::string text;
    std::string where;
  };
  const Case cases[] = {
      {"a word where a key belongs", "{ not json", "at line 1, column 4"},
      {"a fault on a later line", "{\n  \"lat\": \"35\",\n  oops: 1\n}", "at line 3, column 3"},
      {"something after the document", "{\"runs\": []}\n\n  ]", "at line 3, column 3"},
      {"nothing at all", "", "at line 1, column 1: the text ends before the document does"},
      {"a document cut short", "{\"lat\": \"35\",\n", "at line 2, column 1: the text ends before the document does"},
      {"a number beyond a double", "{\"lat\": 1e999}", "at line 1, column 13: a number too large"},
  };
  const std::string file = folder_ + "/bad\nscene.json";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing::WriteWholeFile(file, c.text);
    const Outcome named = RunProgram(file);
    EXPECT_EQ(named.exitCode, 2);
    EXPECT_EQ(named.err, "core-scenario: not valid JSON in " + messagetext::NameInMessageBytes(file) + " " + c.where +
                             "\n");
    EXPECT_EQ(named.out, "");
    const Outcome piped = RunProgram("-", c.text);
    EXPECT_EQ(piped.exitCode, 2);
    EXPECT_EQ(piped.err, "core-scenario: not valid JSON in standard input " + c.where + "\n");
  }
}

// `--help` and `-h` give the usage and make nothing; an unknown option or a wrong number of
// arguments is refused with it. "-" is no option: it names standard input.
TEST_F(CoreScenarioStreams, AnswersHelpAndRefusesWhatItsUsageDoesNotAllow) {
  testing::ExpectTheUsualManners(CORE_SCENARIO_PROGRAM, "core-scenario",
                                 "usage: core-scenario SCENE.json (or - for standard input)\n",
                                 {{}, {"a.json", "b.json"}, {"-", "-"}}, {}, folder_);
}

// Where no unnamed file can be made (a kernel or file system without them; here a preload
// refuses every such open), a named file stands in, its name removed at once: the run
// writes the same document and leaves TMPDIR as it was.
TEST_F(CoreScenarioStreams, WithoutUnnamedFilesTheSpoolIsNamedAndLeavesNothing) {
  const std::string room = folder_ + "/room";
  std::filesystem::create_directory(room);
  const Outcome expected = RunProgram(kSmallScene);
  ASSERT_EQ(expected.exitCode, 0) << expected.err;
  const std::string noUnnamedFile =
      "LD_PRELOAD=" + testing::ShellWord(testing::PreloadWith(FAILING_UNNAMED_FILE_PRELOAD_PATH));
  const Outcome outcome = RunWithTemporaryFolder([] { return true; }, folder_, room, noUnnamedFile);
  EXPECT_EQ(outcome.exitCode, 0);
  EXPECT_EQ(outcome.err, "");
  EXPECT_TRUE(ReadFile(folder_ + "/output") == expected.out)
      << "the document is not the one a run with unnamed files writes";
  std::string left;
  for (const auto& entry : std::filesystem::directory_iterator(room)) left += entry.path().filename().string() + " ";
  EXPECT_EQ(left, "") << "the spool was left in TMPDIR";
}

}  // namespace
}  // namespace umbrane
