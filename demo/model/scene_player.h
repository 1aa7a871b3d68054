#pragma once
// The demo window's scene player: seven scenes (0..6), one tick every 990 ms, each scene
// starting with its message and its action, counting its ticks down, and from scene 6 on
// marking the demo as finished. The last tick stops the timer and closes the window, which
// then hands the buildings over. A tick only draws: it never waits.
//
// With this rule a scene of duration d takes d + 2 ticks: its first tick (showing d), d ticks
// showing d - 1 down to 0, and the scene-change tick, on which the countdown is not shown.

#include <cstdint>

#include "demo/model/demo_line_model.h"
#include "demo/model/demo_view.h"
#include "demo/model/scene_scripts.h"
#include "demo/model/scripted_steps.h"

namespace umbrane {

class DemoScenePlayer {
 public:
  DemoScenePlayer(DemoView& view, DemoLineModel& model) : view_(view), model_(model) {}

  // The window's load: no scene played, the demo not finished.
  void Reset();
  // Fills the script of demo 1 or 2; false, with nothing filled, for any other demo.
  bool SetUpScript(int demo);
  // "次へ": the next tick is scene 0's first.
  void Start();
  // One tick of demo 1's or demo 2's player.
  void Tick(int demo);

  bool Finished() const { return mDemoFinished == -1; }

  DemoScript script;
  DemoStepState steps;
  std::int16_t mSceneIndex = 0;      // scene 0..6; 7 once the last has ended
  std::int16_t mSceneTick = 0;       // 0 on a scene's first tick, -1 on a scene-change tick
  std::int16_t mSceneCountdown = 0;  // ticks left; the scene ends once it is below 0
  std::int16_t mDemoFinished = 0;    // -1 from scene 6's first tick on

 private:
  void StartScene(int demo, int scene);
  void PlaySceneStep(int demo, int scene, int countdown);

  DemoView& view_;
  DemoLineModel& model_;
};

}  // namespace umbrane
