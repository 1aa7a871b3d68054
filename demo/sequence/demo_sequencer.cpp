#include "demo/sequence/demo_sequencer.h"

#include "core/program_flags.h"

namespace umbrane {

void DemoSequencer::DemoButtonClicked(std::int16_t demoNumber) {
  // The editor's own hand-over and the demo's would both rewrite the building table, and a
  // running computation reads it. A demo window still open plays on whatever the mode says.
  if (gDemoMode != 0 || host_.LineEditorLoaded() || host_.DemoWindowLoaded() || host_.AnyComputationBusy()) {
    return;
  }
  gDemoMode = -1;
  state_.pDemoIndex = -1;
  host_.StopTimer(DemoTimer::kStageStarter);
  host_.StopTimer(DemoTimer::kStageScript);
  gDemoNumber = demoNumber;
  host_.ShowDemoWindow();
}

void DemoSequencer::StageStarterTick() {
  if (state_.pDemoIndex >= 0 && state_.pDemoIndex <= 2) {
    host_.StartTimer(DemoTimer::kStageScript, kStageScriptIntervalMs);
    state_.mDemoTickCount = 0;
  }
  ++state_.pDemoIndex;
  host_.StopTimer(DemoTimer::kStageStarter);
}

void DemoSequencer::StageScriptTick() {
  if (host_.AnyComputationBusy()) return;
  const std::int16_t tick = state_.mDemoTickCount;
  switch (state_.pDemoIndex) {
    case 1:
      PlayStage1(tick);
      break;
    case 2:
      PlayStage2(tick);
      break;
    case 3:
      PlayStage3(tick);
      break;
    default:
      break;
  }
  ++state_.mDemoTickCount;
}

void DemoSequencer::PlayStage1(std::int16_t tick) {
  if (tick == 0) {
    host_.ShowMenuPicture(0);
    host_.SetDemoMarkerVisible(true);
    host_.SetMessageCaption(kPointStageMessage);
    host_.SetMessageVisible(true);
  } else if (tick == kComputeTickOfStages1And2) {
    host_.HideMenuPicture(0);
    // The point computation's window plays its demo only in demonstration mode, which a
    // one-time run of the user's may have ended meanwhile.
    gDemoMode = -1;
    const bool ran = host_.RunPointComputation();
    host_.StopTimer(DemoTimer::kStageScript);
    // No sky plot opens, so nothing would start stage 2.
    if (!ran) EndSequence();
  }
}

void DemoSequencer::PlayStage2(std::int16_t tick) {
  if (tick == 0) {
    host_.ShowMenuPicture(1);
    host_.SetMessageCaption(kOneTimeStageMessage);
  } else if (tick == kComputeTickOfStages1And2) {
    host_.HideMenuPicture(1);
    host_.SetTimeStep(kOneTimeStageTimeStep);
    if (!host_.RunOneTimeComputation()) {
      EndSequence();
      return;
    }
    // The run's demo hook armed the stage starter for 3 s later; stage 3 follows on this
    // timer's next tick instead.
    host_.StopTimer(DemoTimer::kStageStarter);
    state_.mDemoTickCount = -1;
    state_.pDemoIndex = 3;
  }
}

void DemoSequencer::PlayStage3(std::int16_t tick) {
  if (tick == 0) {
    host_.ShowMenuPicture(2);
    host_.SetMessageCaption(kDailyMeanStageMessage);
  } else if (tick == kComputeTickOfStage3) {
    host_.HideMenuPicture(2);
    if (!host_.RunDailyMeanComputation()) {
      EndSequence();
      return;
    }
    host_.StopTimer(DemoTimer::kStageScript);
    host_.SetDemoMarkerVisible(false);
    host_.SetMessageVisible(false);
  }
}

void DemoSequencer::EndSequence() {
  host_.StopTimer(DemoTimer::kStageStarter);
  host_.StopTimer(DemoTimer::kStageScript);
  for (int index = 0; index < 3; ++index) host_.HideMenuPicture(index);
  host_.SetDemoMarkerVisible(false);
  host_.SetMessageVisible(false);
  gDemoMode = 0;
}

}  // namespace umbrane
