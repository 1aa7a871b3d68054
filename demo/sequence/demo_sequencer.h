#pragma once
// The main window's demo sequence: the demo buttons, and the three stages that follow the
// demo window's hand-over, each announced by a message and a picture of the plan view's
// right-button menu: the point computation (whose window plays its own demo), the one-time
// computation at 10:00 and the daily mean. The stage starter (DemoTmr) is one-shot; the
// stage script (DemoHandleTmr) ticks every second. The main window's handlers only forward
// here.

#include <cstdint>

#include "demo/model/demo_state.h"
#include "demo/sequence/demo_sequence_host.h"

namespace umbrane {

// The messages of the three stages.
inline constexpr const char kPointStageMessage[] = "ポイントでの日光照射の時間変化の表示";
inline constexpr const char kOneTimeStageMessage[] = "計算エリアでの指定時間での日光照射障害状況";
inline constexpr const char kDailyMeanStageMessage[] = "計算エリアでの日光照射障害状況の1日平均";

// Stage 2 computes at this time step: 10:00.
inline constexpr int kOneTimeStageTimeStep = 120;
// The script tick at which stages 1 and 2, and stage 3, run their computation.
inline constexpr std::int16_t kComputeTickOfStages1And2 = 5;
inline constexpr std::int16_t kComputeTickOfStage3 = 10;
inline constexpr int kStageScriptIntervalMs = 1000;

class DemoSequencer {
 public:
  DemoSequencer(DemoSequenceState& state, DemoSequenceHost& host) : state_(state), host_(host) {}

  // A demo button (demo 1 or 2). Acts only when no demonstration runs, neither the editor
  // nor the demo window is open and no computation is busy. It ends a sequence still in
  // stage 3, panels left as they are.
  void DemoButtonClicked(std::int16_t demoNumber);
  // DemoTmr: the tick that finds the index at 0, 1 or 2 starts that stage's script; every
  // tick advances the index and stops the timer.
  void StageStarterTick();
  // DemoHandleTmr: one step of the running stage's script. While any computation is busy a
  // tick does nothing at all, so a stage never starts a computation inside another.
  void StageScriptTick();

 private:
  void PlayStage1(std::int16_t tick);
  void PlayStage2(std::int16_t tick);
  void PlayStage3(std::int16_t tick);
  // The end of the sequence, after stage 3 or when a stage's computation refused to start:
  // no timer left running, no panel left showing, no demonstration mode left on.
  void EndSequence();

  DemoSequenceState& state_;
  DemoSequenceHost& host_;
};

}  // namespace umbrane
