/*
 * Turns timer ticks into calls on the demo window, driven by three counters: scene, tick within
 * the scene and countdown. SetUpScript and Start have to come before the first Tick, because
 * durations and messages are read from the script. Tick works on local copies of the counters,
 * starts a scene on its tick 0, plays that scene's scripted step, and writes the counters back
 * before a possible close. The step state is reset in StartScene and then advanced by the scripted
 * steps.
 */
#include "demo/model/scene_player.h"

namespace umbrane {
namespace {

// A scene's first tick replaces this by the scene's own duration before it is shown. It only has
// to be non-negative, or Tick would take that first tick for another scene change.
constexpr std::int16_t kCountdownAfterChange = 10;
constexpr int kLastScene = 6;
constexpr int kFocusTick = 4;  // the hint comes with a scene's fifth tick

}  // namespace

void DemoScenePlayer::Reset() {
  mSceneIndex = 0;
  mSceneTick = 0;
  mSceneCountdown = 0;
  mDemoFinished = 0;
  steps = DemoStepState{};
}

bool DemoScenePlayer::SetUpScript(int demo) {
  if (demo == 1) {
    SetUpDemo1Script(script);
  } else if (demo == 2) {
    SetUpDemo2Script(script);
  } else {
    return false;
  }
  return true;
}

void DemoScenePlayer::Start() {
  mSceneCountdown = kCountdownAfterChange;
  mSceneTick = 0;
  mSceneIndex = 0;
}

void DemoScenePlayer::Tick(int demo) {
  int s = mSceneIndex;
  int t = mSceneTick;
  int c = mSceneCountdown;
  bool lastSceneEnded = false;
  // The stored countdown is already one lower than the value last shown. With duration 2 the ticks
  // show 2, 1 and 0, then -1 is stored and the fourth tick comes through here.
  if (c < 0) {
    // A scene-change tick: the countdown is not shown, the next scene starts on the next tick.
    lastSceneEnded = s == kLastScene;
    s += 1;
    c = kCountdownAfterChange;
    // The common increment at the end turns this into 0, which makes the next tick the new scene's
    // first.
    t = -1;
  } else {
    if (t == 0) {
      view_.SetMessagePanel(script.mSceneMessage[s], script.mSceneMessageLeft[s], script.mSceneMessageWidth[s]);
      StartScene(demo, s);
      c = script.mSceneDuration[s];
    } else if (t == kFocusTick && s >= 1 && s <= 3) {
      view_.SetFocusPanel(script.mSceneFocusText[s], script.mSceneFocusLeft[s], script.mSceneFocusWidth[s]);
      view_.SetPanelVisible(DemoPanel::kFocus, true);
    }
    // The step also runs on a scene's first tick, so StartScene must have reset the step state and
    // c must already hold the duration.
    PlaySceneStep(demo, s, c);
    view_.ShowCountdown(c);
  }
  mSceneIndex = static_cast<std::int16_t>(s);
  mSceneCountdown = static_cast<std::int16_t>(c - 1);
  mSceneTick = static_cast<std::int16_t>(t + 1);
  if (lastSceneEnded) {
    // The close may unload the window: the player's state is final before it runs.
    view_.StopSceneTimer();
    view_.CloseDemoWindow();
  }
}

void DemoScenePlayer::StartScene(int demo, int scene) {
  switch (scene) {
    case 0:
      view_.SetPanelVisible(DemoPanel::kFocus, false);
      view_.PlaceTopMenuAtWindowCorner();
      view_.SetPanelVisible(DemoPanel::kTopMenu, true);
      break;
    case 1:
      view_.LoadDemoPicture(demo);
      view_.SetPanelVisible(DemoPanel::kArrow, true);
      view_.SetPanelVisible(DemoPanel::kEllipse, true);
      view_.SetPanelVisible(DemoPanel::kTopMenu, false);
      view_.SetPanelVisible(DemoPanel::kFocus, false);
      break;
    case 2:
      view_.SetPanelVisible(DemoPanel::kArrow, false);
      view_.SetPanelVisible(DemoPanel::kEllipse, false);
      steps.mTraceStep = 0;
      // Demo 2 depends on this reset too, although it traces nothing: its pick step returns at
      // once unless this phase is 0.
      steps.mRoofTracePhase = 0;
      view_.LoadDemoLineData(demo);
      view_.DrawDemoSlopeHeading();
      view_.SetPanelVisible(DemoPanel::kFocus, false);
      if (demo == 2) {
        view_.SetPanelVisible(DemoPanel::kBillTopPen, true);
        steps.mPickPhase = 0;
        steps.mPickIndex = 0;
      } else {
        view_.SetPanelVisible(DemoPanel::kTopLinePen, true);
      }
      break;
    case 3:
      if (demo == 2) view_.SetPanelVisible(DemoPanel::kMessage, false);
      steps.mWallStep = 0;
      steps.mWallTracePhase = 0;
      view_.SetPanelVisible(DemoPanel::kFocus, false);
      view_.SetPanelVisible(DemoPanel::kWallLinePen, true);
      break;
    case 4:
      if (demo == 2) view_.SetPanelVisible(DemoPanel::kMessage, true);
      view_.SetPanelVisible(DemoPanel::kFocus, false);
      view_.SetPanelVisible(DemoPanel::kWallLinePen, false);
      view_.ClearDemoPhotoAndShowLines();
      break;
    case 5:
      view_.ShowDemoFlatLineMap();
      break;
    case kLastScene:
      // The flag is set as the last scene begins, so Finished() is already true while that scene
      // counts down and before the window is closed.
      mDemoFinished = -1;
      break;
    default:
      break;
  }
}

void DemoScenePlayer::PlaySceneStep(int demo, int scene, int countdown) {
  if (scene == 2 && demo == 1) {
    PlayDemoRoofTraceStep(steps.mTraceStep, steps, model_, view_);
    ++steps.mTraceStep;
    // Countdown 0 is the scene's last step, so the pen is hidden only after the final edge has
    // been drawn.
    if (countdown == 0) view_.SetPanelVisible(DemoPanel::kTopLinePen, false);
  } else if (scene == 3 && demo == 1) {
    PlayDemoWallTraceStep(steps, model_, view_);
    if (countdown == 0) view_.SetPanelVisible(DemoPanel::kWallLinePen, false);
  } else if (scene == 2 && demo == 2) {
    PlayDemoRoofPickStep(steps, model_, view_);
    ++steps.mTraceStep;  // kept in step with demo 1, though the pick does not read it
    if (countdown == 0) {
      view_.SetPanelVisible(DemoPanel::kBillTopPen, false);
      view_.SetPanelVisible(DemoPanel::kBusy, false);
    }
  }
}

}  // namespace umbrane
