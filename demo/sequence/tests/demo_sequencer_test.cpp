// The demo sequence against a recording host: the stage table tick by tick, the demo
// buttons, the stage starter's index rule, the busy rule and a stage computation that
// refuses to start.
#include "demo/sequence/demo_sequencer.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/program_flags.h"

namespace umbrane {
namespace {

// Records every call as a short word; the computations succeed unless told otherwise, and
// the one-time run does what its demo hook does in the program.
class RecordingHost : public DemoSequenceHost {
 public:
  explicit RecordingHost(DemoSequenceState& state) : state_(state) {}

  // The last interval set stands for the timer's state and 0 means stopped, so a test reads
  // starter and script directly. No time passes here: a test calls the tick methods itself.
  void StartTimer(DemoTimer timer, int ms) override {
    Log(Name(timer) + "@" + std::to_string(ms));
    (timer == DemoTimer::kStageStarter ? starter : script) = ms;
  }
  void StopTimer(DemoTimer timer) override {
    Log(Name(timer) + "-stop");
    (timer == DemoTimer::kStageStarter ? starter : script) = 0;
  }
  void ShowMenuPicture(int index) override {
    Log("menu" + std::to_string(index));
    menuShown[index] = true;
  }
  // Not logged, so the hides before a computation and the three in EndSequence add no words to a
  // tick's log; tests read menuShown instead.
  void HideMenuPicture(int index) override { menuShown[index] = false; }
  void SetDemoMarkerVisible(bool visible) override {
    Log(visible ? "marker" : "marker-hide");
    marker = visible;
  }
  void SetMessageCaption(const char* text) override { message = text; }
  void SetMessageVisible(bool visible) override {
    Log(visible ? "message" : "message-hide");
    messageShown = visible;
  }
  void SetTimeStep(int step) override { Log("time" + std::to_string(step)); }
  bool RunPointComputation() override {
    // The mode is logged as it stands at the call, which proves that PlayStage1 sets it to -1
    // before the run and not after.
    Log("point(mode" + std::to_string(gDemoMode) + ")");
    return pointRuns;
  }
  bool RunOneTimeComputation() override {
    Log("onetime");
    // A refused run never reaches the hook, so demo mode stays on and only EndSequence can clear
    // it.
    if (!oneTimeRuns) return false;
    if (gDemoMode != 0) {  // the driver's demo hook
      state_.pDemoIndex = 3;
      StartTimer(DemoTimer::kStageStarter, 3000);
      gDemoMode = 0;
    }
    return true;
  }
  bool RunDailyMeanComputation() override {
    Log("mean");
    return meanRuns;
  }
  bool AnyComputationBusy() const override { return busy; }
  bool LineEditorLoaded() const override { return editorLoaded; }
  bool DemoWindowLoaded() const override { return demoWindowLoaded; }
  void ShowDemoWindow() override { Log("window"); }

  // Hands over the words gathered since the last call and leaves the log empty, so each check sees
  // only its own steps.
  std::vector<std::string> TakeLog() { return std::exchange(log_, {}); }

  int starter = 0;
  int script = 0;
  bool menuShown[3] = {false, false, false};
  bool marker = false;
  bool messageShown = false;
  std::string message;
  bool pointRuns = true;
  bool oneTimeRuns = true;
  bool meanRuns = true;
  bool busy = false;
  bool editorLoaded = false;
  bool demoWindowLoaded = false;

 private:
  static std::string Name(DemoTimer timer) { return timer == DemoTimer::kStageStarter ? "starter" : "script"; }
  void Log(std::string word) { log_.push_back(std::move(word)); }

  DemoSequenceState& state_;
  std::vector<std::string> log_;
};

class DemoSequencerTest : public ::testing::Test {
 protected:
  // The mode and number are globals that outlive the fixture, so each test sets them afresh.
  void SetUp() override {
    gDemoMode = 0;
    gDemoNumber = 0;
  }
  void TearDown() override { gDemoMode = 0; }

  // The state the demo window's hand-over leaves.
  void HandedOver() {
    gDemoMode = -1;
    // Index 0 makes the next starter tick start the script and move on to stage 1. The tick count
    // needs no reset here, because that starter tick zeroes it.
    state_.pDemoIndex = 0;
  }
  // Script ticks, the log of each joined by spaces, ticks by "|".
  std::string ScriptTicks(int count) {
    // A silent tick adds nothing between its bars, so n ticks give n - 1 bars. Words still in the
    // log from earlier calls would land in the first tick; tests that compare the result empty the
    // log beforehand.
    std::string all;
    for (int i = 0; i < count; ++i) {
      sequencer_.StageScriptTick();
      std::string words;
      for (const std::string& word : host_.TakeLog()) words += (words.empty() ? "" : " ") + word;
      all += (i == 0 ? "" : "|") + words;
    }
    return all;
  }

  // The order of these three matters: the host keeps a reference to the state, and the sequencer
  // keeps references to both, so each must be declared after what it refers to.
  DemoSequenceState state_;
  RecordingHost host_{state_};
  DemoSequencer sequencer_{state_, host_};
};

TEST_F(DemoSequencerTest, TheThreeStagesTickByTick) {
  HandedOver();
  sequencer_.StageStarterTick();
  EXPECT_EQ(host_.TakeLog(), (std::vector<std::string>{"script@1000", "starter-stop"}));
  EXPECT_EQ(state_.pDemoIndex, 1);
  // Six ticks count 0 to 5: tick 0 announces the stage, 1 to 4 are silent, and 5 computes.
  EXPECT_EQ(ScriptTicks(6), "menu0 marker message|||||point(mode-1) script-stop");
  EXPECT_EQ(host_.message, kPointStageMessage);
  EXPECT_FALSE(host_.menuShown[0]);

  // The sky plot closes and restarts the starter: stage 2.
  sequencer_.StageStarterTick();
  host_.TakeLog();
  EXPECT_EQ(state_.pDemoIndex, 2);
  EXPECT_EQ(ScriptTicks(6), "menu1|||||time120 onetime starter@3000 starter-stop");
  EXPECT_EQ(host_.message, kOneTimeStageMessage);
  EXPECT_EQ(host_.starter, 0) << "the hook's restart is cancelled";
  EXPECT_EQ(gDemoMode, 0);
  EXPECT_EQ(state_.pDemoIndex, 3);
  // PlayStage2 leaves -1 and the increment at the end of the same StageScriptTick makes it 0, so
  // the next tick is stage 3's tick 0.
  EXPECT_EQ(state_.mDemoTickCount, 0);

  // Stage 3 on the still-running script timer's very next tick.
  EXPECT_EQ(ScriptTicks(11), "menu2||||||||||mean script-stop marker-hide message-hide");
  EXPECT_EQ(host_.message, kDailyMeanStageMessage);
  EXPECT_FALSE(host_.menuShown[2]);
  EXPECT_FALSE(host_.marker);
  EXPECT_FALSE(host_.messageShown);
  EXPECT_EQ(host_.script, 0);
  // The index stays at 3 while the count runs on from 11, which matches neither tick 0 nor tick 10
  // of PlayStage3.
  EXPECT_EQ(ScriptTicks(3), "||") << "a stray tick after the end does nothing";
}

TEST_F(DemoSequencerTest, StageOneComputesInDemoModeEvenWhenAUserRunClearedIt) {
  HandedOver();
  sequencer_.StageStarterTick();
  gDemoMode = 0;
  ScriptTicks(5);
  host_.TakeLog();
  EXPECT_EQ(ScriptTicks(1), "point(mode-1) script-stop");
}

TEST_F(DemoSequencerTest, TheStarterStartsAStageOnlyFromIndexZeroToTwo) {
  struct Case {
    std::int16_t index;
    bool startsScript;
  };
  for (const Case c : {Case{-1, false}, Case{0, true}, Case{1, true}, Case{2, true}, Case{3, false}, Case{4, false}}) {
    SCOPED_TRACE(c.index);
    state_.pDemoIndex = c.index;
    // Any value but 0 would do: it tells a count that was reset from one left alone.
    state_.mDemoTickCount = 7;
    host_.script = 0;
    host_.starter = 3000;
    sequencer_.StageStarterTick();
    EXPECT_EQ(host_.script, c.startsScript ? 1000 : 0);
    EXPECT_EQ(state_.mDemoTickCount, c.startsScript ? 0 : 7);
    EXPECT_EQ(state_.pDemoIndex, c.index + 1);
    EXPECT_EQ(host_.starter, 0);
  }
}

TEST_F(DemoSequencerTest, DemoButtonsActOnlyWhenNothingElseHoldsTheBuildings) {
  struct Case {
    const char* name;
    std::int16_t demoMode;
    bool editorLoaded;
    bool demoWindowLoaded;
    bool busy;
    bool acts;
  };
  // Each refusing row sets exactly one obstacle, so dropping any single condition from the guard
  // in DemoButtonClicked fails its own row.
  const Case cases[] = {
      {"free", 0, false, false, false, true},
      {"a demo runs", -1, false, false, false, false},
      {"the editor is open", 0, true, false, false, false},
      {"the demo window is open, its mode cleared by a new project", 0, false, true, false, false},
      {"a computation runs", 0, false, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    gDemoMode = c.demoMode;
    gDemoNumber = 0;
    host_.editorLoaded = c.editorLoaded;
    host_.demoWindowLoaded = c.demoWindowLoaded;
    host_.busy = c.busy;
    // A sequence in stage 3 with both timers running: an accepted click must cut it off, a refused
    // one must leave it untouched.
    state_.pDemoIndex = 3;
    host_.starter = 1000;
    host_.script = 1000;
    host_.TakeLog();
    sequencer_.DemoButtonClicked(2);
    EXPECT_EQ(gDemoNumber, c.acts ? 2 : 0);
    EXPECT_EQ(gDemoMode, c.acts ? -1 : c.demoMode);
    EXPECT_EQ(state_.pDemoIndex, c.acts ? -1 : 3);
    EXPECT_EQ(host_.starter + host_.script, c.acts ? 0 : 2000);
    EXPECT_EQ(host_.TakeLog().size(), c.acts ? 3u : 0u);  // two stops and the window
  }
}

TEST_F(DemoSequencerTest, WhileAnyComputationIsBusyATickNeitherActsNorCounts) {
  HandedOver();
  sequencer_.StageStarterTick();
  ScriptTicks(2);
  host_.busy = true;
  EXPECT_EQ(ScriptTicks(10), "|||||||||");
  // Ticks 0 and 1 ran before the pause, so the count holds at 2; three more ticks bring it to 5,
  // the computing tick.
  EXPECT_EQ(state_.mDemoTickCount, 2);
  host_.busy = false;
  ScriptTicks(3);
  EXPECT_EQ(ScriptTicks(1), "point(mode-1) script-stop");
}

// A stage whose computation refuses to start (an unreadable date, too many buildings) ends
// the sequence instead of leaving the main window in demonstration mode.
TEST_F(DemoSequencerTest, AStageComputationThatRefusesEndsTheSequence) {
  for (int stage = 1; stage <= 3; ++stage) {
    SCOPED_TRACE(stage);
    // Only the stage under test refuses; the stages before it must succeed for the sequence to
    // reach it.
    host_.pointRuns = stage != 1;
    host_.oneTimeRuns = stage != 2;
    host_.meanRuns = stage != 3;
    HandedOver();
    sequencer_.StageStarterTick();
    ScriptTicks(6);
    if (stage >= 2) {
      sequencer_.StageStarterTick();
      ScriptTicks(6);
    }
    // Stage 3 needs no starter tick, as stage 2 leads straight into it, and its computation comes
    // at tick 10, the eleventh. The one-time run has already cleared the mode by then, so here the
    // timer and panel checks are the ones that count.
    if (stage == 3) ScriptTicks(11);
    EXPECT_EQ(gDemoMode, 0);
    EXPECT_EQ(host_.starter, 0);
    EXPECT_EQ(host_.script, 0);
    EXPECT_FALSE(host_.marker);
    EXPECT_FALSE(host_.messageShown);
    for (bool shown : host_.menuShown) EXPECT_FALSE(shown);
  }
}

}  // namespace
}  // namespace umbrane
