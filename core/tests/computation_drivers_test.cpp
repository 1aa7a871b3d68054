/*
 * Runs the point, one-time and mean sunlight drivers against a host that writes its calls down as
 * text, then compares that text and the model with what a run must leave behind. Pauses are
 * replaced by a callback, so a run takes no waiting time and a test can change flags or start
 * another driver in the middle of it. The tests cover the order of drawing, stopping, refusal of
 * bad input, the busy lock, and which parts of a shown result survive a later run.
 */
#include "core/computation_drivers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/computation_busy.h"
#include "core/horizon_march.h"
#include "core/message_wait.h"
#include "core/program_flags.h"
#include "core/startup_tables.h"
#include "core/sun_table.h"
#include "core/testing/building_table_builder.h"

namespace umbrane {
namespace {

// Records every call the drivers make, as text, in order.
class RecordingHost : public ComputationHost {
 public:
  // Reading the inputs leaves no event, which is why the expected lists begin with "disable".
  ComputationInputs inputs;
  std::vector<std::string> events;
  // Counts painted cells separately from the event list. Clearing the events does not reset it, so
  // a test that counts a second run sets it to zero itself.
  int paints = 0;

  ComputationInputs ReadComputationInputs() override { return inputs; }
  void SelectMaskItem(int index) override { Record("mask " + std::to_string(index)); }
  void SetComputeCommandsEnabled(bool enabled) override { Record(enabled ? "enable" : "disable"); }
  void ShowInputBillTopArea(int building) override { Record("plan " + std::to_string(building)); }
  void RedrawWithResults() override { Record("plan alone"); }
  void PrintPlanTitle(int x, int y, const std::string& text) override {
    Record("title " + std::to_string(x) + "," + std::to_string(y) + " " + text);
  }
  void MarkComputedPoint(float x, float y) override {
    Record("mark " + std::to_string(x) + "," + std::to_string(y));
  }
  void DrawSunDirectionArrow(int timeStep) override { Record("arrow " + std::to_string(timeStep)); }
  void PaintCell(int i, int j, std::uint32_t colour) override {
    ++paints;
    Record("paint " + std::to_string(i) + "," + std::to_string(j) + " " + std::to_string(colour));
  }
  void DrawScaleBarAndCompass(int zoomStep) override { Record("scale bar " + std::to_string(zoomStep)); }
  void DrawOneTimeSunLightLegend() override { Record("one-time legend"); }
  void DrawMeanSunLightLegend() override { Record("mean legend"); }
  void ShowPointSunLight() override { Record("sky plot"); }
  void OnDemoOneTimeFinished() override { Record("demo next stage"); }
  void ShowMessage(const std::string& text) override { Record("message " + text); }

  void Record(const std::string& event) { events.push_back(event); }
  std::vector<std::string> Without(const std::string& prefix) const {
    std::vector<std::string> kept;
    for (const std::string& e : events) {
      // Searching backwards from position 0 can match only at the start, so this is a starts-with
      // test and an event with the prefix further on is kept.
      if (e.rfind(prefix, 0) != 0) kept.push_back(e);
    }
    return kept;
  }
};

class ComputationDriversTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The scale table has to be filled before entry 20 is read from it below. That entry is the
    // rate 2.0 which the cell sizes in the later tests build on: 864 / 2 / 108 gives the 4 m cells
    // of the mean run.
    InitDisplayScaleTable(model.zoom);
    InitBandLegend(model.bands);
    model.view.gScaleFacterNum = 20;
    model.view.gDisplayScaleRate = model.zoom.gDisplayScaleTable[20];
    host.inputs.header = HeaderInputs{10, "2024/06/21", "35.5", "139.5"};
    host.inputs.timeStep = 120;
    host.inputs.meshPreset = MeshPreset::Large;
  }

  // Runs a driver with pauses skipped; every wait is recorded among the host's events and
  // then handed to onWait.
  void Run(const std::function<void(SiteModel&, ComputationHost&)>& driver) {
    ScopedPauseFreeWaits waits([this](double seconds) {
      // 0.5 has an exact binary form, so the comparison is reliable. Other lengths share the
      // second label.
      host.Record(seconds == 0.5 ? "wait 0.5" : "wait 0.05");
      ++waitCount;
      if (onWait) onWait(waitCount);
    });
    driver(model, host);
  }

  // The first corner is repeated at the end, because the outline is closed by that vertex and not
  // by the code that reads it.
  void AddBuildingOnTheSite() {
    testing::AppendBuilding(model.buildings, {{-10, -10}, {10, -10}, {10, 10}, {-10, 10}, {-10, -10}}, 30.0f);
  }

  SiteModel model;
  RecordingHost host;
  // Receives the number of the wait, counted from 1. In the area runs wait 1 is the half-second
  // pause before the first cell; later waits follow a column in the one-time run and a cell in the
  // mean run.
  std::function<void(int)> onWait;
  int waitCount = 0;
};

TEST_F(ComputationDriversTest, CellSizesFollowTheZoom) {
  EXPECT_NEAR(AreaCellSize(2.0f, 324), 1.3333f, 1e-4);
  EXPECT_EQ(AreaCellSize(2.0f, 216), 2.0f);
  EXPECT_EQ(AreaCellSize(2.0f, 108), 4.0f);
  EXPECT_NEAR(PointCellSize(2.0f), 1.1111f, 1e-4);
  EXPECT_NEAR(AreaCellSize(model.zoom.gDisplayScaleTable[40], 324), 0.038f, 1e-3);
  // Two 32-bit quotients, not one.
  const float rate = model.zoom.gDisplayScaleTable[17];
  // Storing the first quotient as a float rounds it before the second division. A single division
  // by rate * 324 could differ in the last bit and fail the exact comparison.
  const float first = 864.0f / rate;
  EXPECT_EQ(AreaCellSize(rate, 324), first / 324.0f);
}

TEST_F(ComputationDriversTest, OneTimeRunWithoutBuildingsPaintsEveryCellInOrder) {
  Run(EstimateAreaOneTimeSunLight);

  EXPECT_EQ(host.paints, 109 * 91);
  const std::vector<std::string> frame = host.Without("paint");
  std::vector<std::string> expected = {"disable", "plan -1", "title -150,330 10:00の日照エリア", "wait 0.5", "arrow 120"};
  // The one-time run pauses once per column, so 109 short waits follow the opening one.
  for (int column = 0; column < 109; ++column) expected.push_back("wait 0.05");
  expected.insert(expected.end(), {"scale bar 20", "one-time legend", "enable"});
  EXPECT_EQ(frame, expected);
  // Columns west to east, rows south to north; at 10:00 in June an empty plan is sunlit.
  EXPECT_EQ(host.events[5], "paint 0,0 65535");
  // Five events precede the first cell. A column then takes 91 paints and one wait, 92 events, so
  // column 1 starts at index 5 + 92.
  EXPECT_EQ(host.events[6], "paint 0,1 65535");
  EXPECT_EQ(host.events[5 + 91], "wait 0.05");
  EXPECT_EQ(host.events[5 + 92], "paint 1,0 65535");

  EXPECT_TRUE(model.results.mOneTimeShown);
  EXPECT_FALSE(model.results.mMeanShown);
  EXPECT_EQ(model.mesh.mGridNX, 324);
  // The far corner (108, 90) holds a value too, so the stored mesh covers the same 109 by 91 cells
  // that were painted.
  EXPECT_EQ(model.grids.gSunLightMesh.Get(108, 90), 2.0f);
  EXPECT_EQ(model.results.stamp.timeStep, 120);
  EXPECT_EQ(model.results.stamp.gComputeDate, "2024/06/21");
  EXPECT_EQ(model.results.stamp.gCurrentLatitude, 35.5f);
  EXPECT_EQ(model.results.stamp.gElevationMask, 10.0f);
  EXPECT_FALSE(IsComputationBusy());
}

// The demonstration flag can change while the run yields (a point computation or a new
// project clears it); the hook follows the flag as the run ends.
TEST_F(ComputationDriversTest, DemoHookFollowsTheDemoFlagAsTheRunEnds) {
  struct Case {
    const char* name;
    std::int16_t atStart;
    std::int16_t duringRun;
    bool hookRuns;
  };
  const Case cases[] = {
      {"no demonstration", 0, 0, false},
      {"demonstration throughout", -1, -1, true},
      {"demonstration cleared while the run yields", -1, 0, false},
      {"demonstration started while the run yields", 0, -1, true},
  };
  // The flag is global and would carry over into other tests, so its value is put back at the end.
  const std::int16_t saved = gDemoMode;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    host.events.clear();
    waitCount = 0;
    gDemoMode = c.atStart;
    onWait = [&c](int count) {
      // Wait 2 is the pause after the first column. The run has started by then and still has
      // columns to go, so a flag sampled at the start would give the wrong answer in the last two
      // cases.
      if (count == 2) gDemoMode = c.duringRun;
    };
    bool ran = false;
    Run([&ran](SiteModel& m, ComputationHost& h) { ran = EstimateAreaOneTimeSunLight(m, h); });
    EXPECT_TRUE(ran);
    // The hook comes after the legend but before the commands are enabled again.
    const std::vector<std::string> tail(host.events.end() - 3, host.events.end());
    if (c.hookRuns) {
      EXPECT_EQ(tail, (std::vector<std::string>{"one-time legend", "demo next stage", "enable"}));
    } else {
      EXPECT_EQ(std::count(host.events.begin(), host.events.end(), "demo next stage"), 0);
    }
  }
  gDemoMode = saved;
}

// A driver that refuses to compute says so and never tells a running demonstration to move
// on; one that ran, even stopped by the user, says it ran.
TEST_F(ComputationDriversTest, DriversReportWhetherTheyRan) {
  using Driver = bool (*)(SiteModel&, ComputationHost&);
  const std::pair<const char*, Driver> drivers[] = {{"point", EstimatePointSunLight},
                                                     {"one-time", EstimateAreaOneTimeSunLight},
                                                     {"mean", EstimateAreaMeanSunLight}};
  const std::int16_t saved = gDemoMode;
  gDemoMode = -1;
  host.inputs.meshPreset = MeshPreset::Small;
  for (const auto& [name, driver] : drivers) {
    SCOPED_TRACE(name);
    bool ran = true;
    host.inputs.header.dateText = "not a date";
    // A C++17 lambda cannot capture a structured binding by name, hence the init capture that
    // copies the function pointer.
    Run([&ran, driver = driver](SiteModel& m, ComputationHost& h) { ran = driver(m, h); });
    EXPECT_FALSE(ran);

    host.inputs.header.dateText = "2024/06/21";
    {
      const ComputationBusyScope otherRun;
      Run([&ran, driver = driver](SiteModel& m, ComputationHost& h) { ran = driver(m, h); });
      EXPECT_FALSE(ran);
    }

    // The area runs meet this stop at their first wait. The point run has no waits, so it simply
    // completes; both outcomes count as having run.
    onWait = [this](int) { model.settings.gStopCompute = 1; };
    Run([&ran, driver = driver](SiteModel& m, ComputationHost& h) { ran = driver(m, h); });
    EXPECT_TRUE(ran);
    onWait = nullptr;
  }
  // Only the one-time run that ran reached the hook.
  EXPECT_EQ(std::count(host.events.begin(), host.events.end(), "demo next stage"), 1);
  gDemoMode = saved;
}

TEST_F(ComputationDriversTest, MeanRunSkipsBuildingCellsAndTitlesTheWindow) {
  AddBuildingOnTheSite();
  Run(EstimateAreaMeanSunLight);

  EXPECT_EQ(host.events[0], "disable");
  EXPECT_EQ(host.events[1], "plan -1");
  EXPECT_EQ(host.events[2], "plan alone");
  EXPECT_EQ(host.events[3], "wait 0.5");
  // The building's corners at +-10 m lie on cell offsets +-2 of the 4 m grid (2.5 rounds to
  // even): 5 x 5 area cells.
  int buildingCells = 0;
  for (int i = 0; i <= 36; ++i) {
    for (int j = 0; j <= 30; ++j) {
      const float value = model.grids.gSunLightMesh.Get(i, j);
      // Zero stands for a cell without a result. Computed cells must therefore stay above zero, or
      // they would be counted here as building cells and the totals below would not add up.
      if (value == 0.0f) ++buildingCells;
      EXPECT_LE(value, 10.0f);
    }
  }
  EXPECT_EQ(buildingCells, 25);
  // 37 * 31 is 1147, less 25 building cells leaves 1122 paints, and with the opening pause 1123
  // waits.
  EXPECT_EQ(host.paints, 37 * 31 - buildingCells);
  // One pause after every computed cell.
  EXPECT_EQ(waitCount, 1 + host.paints);

  const std::vector<std::string> tail(host.events.end() - 4, host.events.end());
  // The sun stands above the 10 degree mask from step 65 to step 215.
  EXPECT_EQ(model.settings.gStartTimeIndex, 65);
  EXPECT_EQ(model.settings.gEndTimeIndex, 215);
  const std::string title = "title -200,330 05:25～17:55の間に日照予測エリアでの日照確率";
  EXPECT_EQ(tail, (std::vector<std::string>{"scale bar 20", "mean legend", title, "enable"}));
  EXPECT_TRUE(model.results.mMeanShown);
  EXPECT_FALSE(model.results.mOneTimeShown);
  EXPECT_EQ(model.results.stamp.gStartTimeIndex, model.settings.gStartTimeIndex);
  EXPECT_EQ(model.results.stamp.gEndTimeIndex, model.settings.gEndTimeIndex);
  EXPECT_EQ(model.mesh.mMeshSize, 4.0f);
}

TEST_F(ComputationDriversTest, MeanRunWithNoComputedCellTitlesTheWholeDay) {
  // The footprint measures 160 by 140 m, more than the 144 by 120 m spanned by 37 by 31 cells of 4
  // m, so no cell is left to compute. The window then keeps its full range of steps 0 to 288.
  testing::AppendBuilding(model.buildings, {{-80, -70}, {80, -70}, {80, 70}, {-80, 70}, {-80, -70}}, 10.0f);
  Run(EstimateAreaMeanSunLight);
  EXPECT_EQ(host.paints, 0);
  EXPECT_EQ(host.events[host.events.size() - 2], "title -200,330 00:00～24:00の間に日照予測エリアでの日照確率");
  EXPECT_EQ(model.results.stamp.gEndTimeIndex, 288);
}

TEST_F(ComputationDriversTest, StoppedMeanRunFinishesAndClearsTheCellsItDidNotReach) {
  AddBuildingOnTheSite();
  onWait = [this](int count) {
    if (count == 11) model.settings.gStopCompute = 1;  // during the tenth cell's pause
  };
  Run(EstimateAreaMeanSunLight);

  EXPECT_EQ(host.paints, 10);
  for (int i = 0; i <= 36; ++i) {
    for (int j = 0; j <= 30; ++j) {
      // Wait 11 belongs to the tenth cell because wait 1 is the opening pause. Cells are visited
      // row by row within a column, so rows 0 to 9 of column 0 are the ones reached; the rest must
      // read zero, not values from an earlier run.
      const bool reached = i == 0 && j < 10;
      EXPECT_EQ(model.grids.gSunLightMesh.Get(i, j) != 0.0f, reached) << i << "," << j;
    }
  }
  const std::vector<std::string> tail(host.events.end() - 4, host.events.end());
  EXPECT_EQ(tail[0], "scale bar 20");
  EXPECT_EQ(tail[1], "mean legend");
  EXPECT_EQ(tail[3], "enable");
  EXPECT_TRUE(model.results.mMeanShown);
}

TEST_F(ComputationDriversTest, StopDuringTheFirstPauseIsHonoured) {
  model.settings.gStopCompute = 1;  // left over from an earlier run: cleared at the start
  // The driver has to clear an old stop request before its first pause. Clearing it afterwards
  // would lose a request made during that pause.
  onWait = [this](int count) {
    if (count == 1) model.settings.gStopCompute = 1;
  };
  Run(EstimateAreaOneTimeSunLight);
  EXPECT_EQ(host.paints, 91);  // the first column, then the stop test
  EXPECT_EQ(model.grids.gSunLightMesh.Get(1, 0), 0.0f);
  EXPECT_TRUE(model.results.mOneTimeShown);

  host.events.clear();
  host.paints = 0;
  // The callback acts on wait 1, so the counter must restart for the second run to be stopped. The
  // mean run tests for a stop after each cell and therefore paints one cell, not a column.
  waitCount = 0;
  Run(EstimateAreaMeanSunLight);
  EXPECT_EQ(host.paints, 1);
}

TEST_F(ComputationDriversTest, UnreadableDateEndsTheRunAndKeepsThePreviousResult) {
  AddBuildingOnTheSite();
  Run(EstimateAreaMeanSunLight);
  // The comparison needs a copy by value, since the next run works on the same model.
  const SiteModel before = model;  // copy of the shown result
  host.events.clear();

  host.inputs.header.dateText = "2024/02/30";
  Run(EstimateAreaOneTimeSunLight);
  // The plan and the result on it stay as they were.
  EXPECT_EQ(host.events,
            (std::vector<std::string>{"disable", "message 計算年月日が正しくありません。", "enable"}));
  EXPECT_TRUE(model.grids.gSunLightMesh == before.grids.gSunLightMesh);
  EXPECT_TRUE(model.results.mMeanShown);
  EXPECT_EQ(model.results.stamp.gComputeDate, "2024/06/21");
  EXPECT_TRUE(model.sun.gSunAzimuth == before.sun.gSunAzimuth);
  EXPECT_EQ(model.mesh.mMeshSize, before.mesh.mMeshSize);

  host.events.clear();
  Run(EstimatePointSunLight);
  EXPECT_EQ(host.events,
            (std::vector<std::string>{"disable", "message 計算年月日が正しくありません。", "enable"}));
}

TEST_F(ComputationDriversTest, TooManyCrossingsEndsTheRunWithAMessage) {
  AddBuildingOnTheSite();
  Run(EstimateAreaMeanSunLight);
  const SiteModel before = model;
  host.events.clear();

  // The two long edges climb and fall 1.0e7 m, about 2.5 million rows each at 4 m per cell, which
  // is more crossings than the table may hold.
  testing::AppendBuilding(model.buildings, {{0, 0}, {0, 1.0e7f}, {1, 0}, {0, 0}}, 10.0f);
  Run(EstimateAreaMeanSunLight);
  EXPECT_EQ(host.events,
            (std::vector<std::string>{"disable", "message 建物データが多すぎるため計算できません。", "enable"}));
  EXPECT_TRUE(model.grids.gSunLightMesh == before.grids.gSunLightMesh);
  EXPECT_TRUE(model.results.mMeanShown);
  // The busy state must be released on the failing path as well, or every later run would be
  // refused.
  EXPECT_FALSE(IsComputationBusy());
}

TEST_F(ComputationDriversTest, PointRunLeavesTheShownAreaResultAlone) {
  AddBuildingOnTheSite();
  Run(EstimateAreaMeanSunLight);
  const SiteModel before = model;
  host.events.clear();
  waitCount = 0;

  host.inputs.clickX = 15.0f;
  host.inputs.clickY = -3.0f;
  host.inputs.header.dateText = "2024/12/21";  // the header moved on since the mean run
  host.inputs.header.latitudeText = "43.0";
  Run(EstimatePointSunLight);
  EXPECT_EQ(host.events,
            (std::vector<std::string>{"disable", "mark 15.000000,-3.000000", "sky plot", "enable"}));
  EXPECT_EQ(waitCount, 0);
  // The point run works on a grid of its own, so the mesh size and cell counts that belong to the
  // shown area result have to survive it.
  EXPECT_TRUE(model.grids.gSunLightMesh == before.grids.gSunLightMesh);
  EXPECT_EQ(model.mesh.mMeshSize, before.mesh.mMeshSize);
  EXPECT_EQ(model.mesh.mGridNX, before.mesh.mGridNX);
  EXPECT_TRUE(model.results.mMeanShown);
  // The legends of the shown result still print the inputs it was computed with.
  EXPECT_EQ(model.results.stamp.gStartTimeIndex, before.results.stamp.gStartTimeIndex);
  EXPECT_EQ(model.results.stamp.gEndTimeIndex, before.results.stamp.gEndTimeIndex);
  EXPECT_EQ(model.results.stamp.gComputeDate, "2024/06/21");
  EXPECT_EQ(model.results.stamp.gCurrentLatitude, 35.5f);
  // The settings follow the header at once, while the stamp changes only with the area result it
  // describes. Legends that read the settings would print the wrong date here.
  EXPECT_EQ(model.settings.gComputeDate, "2024/12/21");

  // The profile is the one seen on the point run's own grid.
  const MeshGeometry point = PointMeshGeometry(2.0f);
  EXPECT_EQ(model.grids.gHeightGrid.Get(162, 135), 30.0f);
  HorizonProfile expected;
  // The expected profile is marched afresh over the height grid left by the run, from the clicked
  // position and with the point run's cell size. Using the area mesh size of 4 m would give other
  // angles.
  ComputePointHorizonProfile(MarchGrid{model.grids.gHeightGrid, 0.0f, 324, 270, point.mMeshSize}, 162, 135, 15.0f,
                             -3.0f, expected);
  EXPECT_TRUE(model.grids.gHorizonProfile == expected);
  // The wall at x = 10 is 5 m from the click at x = 15, and atan(30 / 5) is about 80 degrees, so
  // 60 leaves room for the steps of the grid.
  EXPECT_GT(model.grids.gHorizonProfile[180], 60.0f);  // the 30 m building, 5 m to the west
}

// A run after a shown result starts from the plan alone and draws one legend, its own:
// painting the old result and legend back first would leave two legends written into each
// other. The old cells stay stored until the new run replaces them.
TEST_F(ComputationDriversTest, AreaRunAfterAShownResultStartsFromThePlanAlone) {
  // The pairs switch the kind of result both ways and also repeat the mean run. The model carries
  // over between passes, so later passes start with a result already shown.
  for (auto [first, second] : {std::pair{&EstimateAreaMeanSunLight, &EstimateAreaOneTimeSunLight},
                               std::pair{&EstimateAreaOneTimeSunLight, &EstimateAreaMeanSunLight},
                               std::pair{&EstimateAreaMeanSunLight, &EstimateAreaMeanSunLight}}) {
    Run(*first);
    host.events.clear();
    Run(*second);
    ASSERT_GE(host.events.size(), 3u);
    EXPECT_EQ(host.events[1], "plan -1");
    // The search looks for "legend" anywhere in the event, so it counts both kinds, including a
    // repaint of the old one.
    const auto legends = std::count_if(host.events.begin(), host.events.end(),
                                       [](const std::string& e) { return e.find("legend") != std::string::npos; });
    EXPECT_EQ(legends, 1);
    EXPECT_EQ(model.results.mOneTimeShown, second == &EstimateAreaOneTimeSunLight);
    EXPECT_EQ(model.results.mMeanShown, second == &EstimateAreaMeanSunLight);
  }
}

TEST_F(ComputationDriversTest, NoSecondComputationStartsWhileOneIsBusy) {
  bool busyInside = false;
  onWait = [this, &busyInside](int count) {
    if (count != 1) return;
    busyInside = IsComputationBusy();
    const std::size_t before = host.events.size();
    // These calls skip Run because the outer run has already replaced the waits. A refused driver
    // must not even record "disable", since its matching "enable" would unlock the commands during
    // the outer run.
    EstimatePointSunLight(model, host);
    EstimateAreaMeanSunLight(model, host);
    EXPECT_EQ(host.events.size(), before);
  };
  Run(EstimateAreaOneTimeSunLight);
  EXPECT_TRUE(busyInside);
  EXPECT_FALSE(IsComputationBusy());
  EXPECT_EQ(host.paints, 109 * 91);
}

TEST_F(ComputationDriversTest, MaskBelowThreeIsRaisedAndTheListFollows) {
  host.inputs.header.elevationMaskIndex = 1;
  Run(EstimatePointSunLight);
  // The raised mask is sent back to the list right after "disable". With the usual mask of 10
  // nothing is raised and no such event appears.
  EXPECT_EQ(host.events[1], "mask 3");
  EXPECT_EQ(model.settings.gElevationMask, 3.0f);
}

}  // namespace
}  // namespace umbrane
