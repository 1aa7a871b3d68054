// The scene players of both demos run tick by tick against a recording view: countdowns,
// scene lengths, the focus hint's timing, the scripted steps each scene runs and the end.

#include "demo/model/scene_player.h"

#include <gtest/gtest.h>

#include <numeric>
#include <utility>
#include <vector>
#include <string>

#include "demo/model/canned_line_data.h"
#include "demo/model/tests/recording_demo_view.h"

namespace umbrane {
namespace {

// What one tick left behind.
struct TickRecord {
  bool countdownShown;
  bool focusShown;
  bool finished;
};

class ScenePlayerTest : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    view.onLoadLineData = [this](int demo) { AssignDemoLineData(demo, model); };
    view.shown[DemoPanel::kMessage] = true;  // "次へ" shows it
    player.Reset();
    ASSERT_TRUE(player.SetUpScript(GetParam()));
    player.Start();
  }

  // Ticks until the window's close is asked for; one record per tick.
  std::vector<TickRecord> PlayToTheEnd() {
    std::vector<TickRecord> records;
    while (view.Count("close") == 0 && records.size() < 500) {
      const std::size_t countdowns = view.countdowns.size();
      player.Tick(GetParam());
      records.push_back({view.countdowns.size() > countdowns, view.Shown(DemoPanel::kFocus), player.Finished()});
    }
    return records;
  }

  std::vector<int> Durations() const {
    return GetParam() == 1 ? std::vector<int>{2, 5, 37, 20, 5, 5, 5} : std::vector<int>{2, 5, 36, 10, 10, 5, 5};
  }

  DemoLineModel model;
  RecordingDemoView view;
  DemoScenePlayer player{view, model};
};

TEST_P(ScenePlayerTest, EachSceneCountsItsDurationDownAndTheLastTickClosesTheWindow) {
  const std::vector<TickRecord> records = PlayToTheEnd();
  std::vector<int> expectedCountdowns;
  for (const int d : Durations()) {
    for (int c = d; c >= 0; --c) expectedCountdowns.push_back(c);
  }
  EXPECT_EQ(view.countdowns, expectedCountdowns);
  const std::vector<int> durations = Durations();
  const int ticks = std::accumulate(durations.begin(), durations.end(), 0) + 2 * kDemoSceneCount;
  EXPECT_EQ(static_cast<int>(records.size()), ticks);
  EXPECT_EQ(ticks, GetParam() == 1 ? 93 : 87);

  // Scene-change ticks show no countdown; every other tick does.
  int tick = 0;
  for (const int d : Durations()) {
    for (int k = 0; k < d + 2; ++k, ++tick) {
      EXPECT_EQ(records[static_cast<std::size_t>(tick)].countdownShown, k < d + 1) << "tick " << tick;
    }
  }
  // The timer stops before the close, once, on the very last tick.
  EXPECT_EQ(view.Count("timer stopped"), 1);
  EXPECT_EQ(view.calls.back(), "close");
  EXPECT_EQ(player.mSceneIndex, 7);
}

TEST_P(ScenePlayerTest, TheFocusHintShowsFromTheFifthTickOfScenesOneToThree) {
  const std::vector<TickRecord> records = PlayToTheEnd();
  int tick = 0;
  int scene = 0;
  for (const int d : Durations()) {
    for (int k = 0; k < d + 2; ++k, ++tick) {
      const bool expected = scene >= 1 && scene <= 3 && k >= 4;
      EXPECT_EQ(records[static_cast<std::size_t>(tick)].focusShown, expected) << "scene " << scene << " tick " << k;
    }
    ++scene;
  }
}

TEST_P(ScenePlayerTest, TheDemoCountsAsFinishedFromTheFirstTickOfTheLastScene) {
  const std::vector<TickRecord> records = PlayToTheEnd();
  const int lastSceneStart = static_cast<int>(records.size()) - (5 + 2);
  for (int tick = 0; tick < static_cast<int>(records.size()); ++tick) {
    EXPECT_EQ(records[static_cast<std::size_t>(tick)].finished, tick >= lastSceneStart) << "tick " << tick;
  }
}

TEST_P(ScenePlayerTest, ScenesLoadThePictureThenTheDataThenShowLinesAndPlan) {
  PlayToTheEnd();
  const int demo = GetParam();
  const std::vector<std::string> expected = {"top menu placed", "picture " + std::to_string(demo),
                                             "line data " + std::to_string(demo), "heading"};
  ASSERT_GE(view.calls.size(), expected.size());
  EXPECT_EQ(std::vector<std::string>(view.calls.begin(), view.calls.begin() + 4), expected);
  EXPECT_EQ(view.Count("clear and show"), 1);
  EXPECT_EQ(view.Count("flat map"), 1);
  EXPECT_EQ(view.message, "確認ができたら「閉じる」ボタンを押します。");
  for (const DemoPanel panel : {DemoPanel::kTopMenu, DemoPanel::kArrow, DemoPanel::kEllipse, DemoPanel::kTopLinePen,
                                DemoPanel::kWallLinePen, DemoPanel::kBillTopPen, DemoPanel::kBusy, DemoPanel::kFocus}) {
    EXPECT_FALSE(view.Shown(panel)) << static_cast<int>(panel);
  }
}

INSTANTIATE_TEST_SUITE_P(BothDemos, ScenePlayerTest, ::testing::Values(1, 2),
                         [](const ::testing::TestParamInfo<int>& info) { return "Demo" + std::to_string(info.param); });

// A demo played from "次へ" with its data set loaded at scene 2.
struct PlayedDemo {
  explicit PlayedDemo(int demo) {
    view.onLoadLineData = [this](int set) { AssignDemoLineData(set, model); };
    player.Reset();
    player.SetUpScript(demo);
    player.Start();
  }
  DemoLineModel model;
  RecordingDemoView view;
  DemoScenePlayer player{view, model};
};

// Demo 1 traces 38 vertex slots (one beyond its 37) and 21 wall steps (ten walls and the pen
// sent to an eleventh slot): 31 roof edges and 10 walls, no line joining two roofs.
TEST(DemoOneScenes, TraceEveryRoofEdgeAndWallOnceWithoutStrayLines) {
  PlayedDemo demo(1);
  DemoScenePlayer& player = demo.player;
  const RecordingDemoView& view = demo.view;
  // The last tick of each tracing scene sends its pen to the slot beyond the data and hides
  // it at once.
  for (const auto& [scene, pen] : {std::pair{2, DemoPanel::kTopLinePen}, std::pair{3, DemoPanel::kWallLinePen}}) {
    while (!(player.mSceneIndex == scene && player.mSceneCountdown == 0)) player.Tick(1);
    player.Tick(1);
    EXPECT_FALSE(view.Shown(pen)) << scene;
    EXPECT_FLOAT_EQ(view.places.at(pen).x, 0.0f) << scene;
    EXPECT_FLOAT_EQ(view.places.at(pen).y, 0.0f) << scene;
  }
  while (view.Count("close") == 0) player.Tick(1);

  EXPECT_EQ(player.steps.mTraceStep, 38);
  EXPECT_EQ(player.steps.mWallStep, 10);
  EXPECT_EQ(player.steps.mWallTracePhase, 1);
  int roofEdges = 0;
  int walls = 0;
  for (const RecordingDemoView::Line& line : view.lines) {
    roofEdges += line.colour == kDemoRoofLineColour;
    walls += line.colour == kDemoWallLineColour;
  }
  EXPECT_EQ(roofEdges, 37 - 6);
  EXPECT_EQ(walls, 10);
  EXPECT_EQ(view.lines.size(), 41u);
}

// Demo 2's scene 2 runs 37 pick steps: seven picks of five, and two that start an eighth on
// the empty slot 7, whose arrow points 10 units above the centre and is hidden at the end.
TEST(DemoTwoScenes, PickSevenRoofsAndStartAnEighthThatNeverShowsItsHourglass) {
  PlayedDemo demo(2);
  DemoScenePlayer& player = demo.player;
  RecordingDemoView& view = demo.view;
  const DemoLineModel& model = demo.model;
  while (player.mSceneIndex < 3) player.Tick(2);

  EXPECT_EQ(player.steps.mTraceStep, 37);
  EXPECT_EQ(player.steps.mPickIndex, 7);
  EXPECT_EQ(player.steps.mPickPhase, 2);
  EXPECT_EQ(model.pEachTopAreaNumber, 7);
  EXPECT_EQ(view.Count("lines so far"), 7);
  EXPECT_FLOAT_EQ(view.places[DemoPanel::kBillTopPen].x, 0.0f);
  EXPECT_FLOAT_EQ(view.places[DemoPanel::kBillTopPen].y, 10.0f);
  EXPECT_FALSE(view.Shown(DemoPanel::kBillTopPen));
  EXPECT_FALSE(view.Shown(DemoPanel::kBusy));
  EXPECT_TRUE(view.lines.empty());  // the picks draw whole roofs through the view, no pen lines

  // Scene 3 has no message: its panel hides, and scene 4 shows it again.
  player.Tick(2);
  EXPECT_FALSE(view.Shown(DemoPanel::kMessage));
  EXPECT_EQ(view.message, "");
  while (player.mSceneIndex < 4 || player.mSceneTick == 0) player.Tick(2);
  EXPECT_TRUE(view.Shown(DemoPanel::kMessage));
  EXPECT_EQ(view.message, "「画像消去」ボタンで画像を消去し、描いたラインを確認します。");
}

TEST(DemoScripts, OnlyDemosOneAndTwoHaveAScript) {
  DemoLineModel model;
  RecordingDemoView view;
  DemoScenePlayer player(view, model);
  EXPECT_FALSE(player.SetUpScript(0));
  EXPECT_FALSE(player.SetUpScript(3));
  EXPECT_EQ(player.script.mSceneDuration[2], 0);
  EXPECT_EQ(DemoIntroductionLines(3), nullptr);
  ASSERT_NE(DemoIntroductionLines(2), nullptr);
  EXPECT_EQ((*DemoIntroductionLines(2))[6], "");
  EXPECT_EQ((*DemoIntroductionLines(1))[4], "壁簿状況を線で結んで作成します。");
}

}  // namespace
}  // namespace umbrane
