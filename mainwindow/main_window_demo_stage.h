#pragma once
// The main window as the demo sequence sees it: its demo timers, the panels on its plan
// view, its time slider, its computations and the demo window.

#include "demo/sequence/demo_sequence_host.h"

namespace umbrane {

class MainWorkingFrm;

class MainWindowDemoStage final : public DemoSequenceHost {
 public:
  explicit MainWindowDemoStage(MainWorkingFrm& window) : window_(window) {}

  void StartTimer(DemoTimer timer, int milliseconds) override;
  void StopTimer(DemoTimer timer) override;
  void ShowMenuPicture(int index) override;
  void HideMenuPicture(int index) override;
  void SetDemoMarkerVisible(bool visible) override;
  void SetMessageCaption(const char* text) override;
  void SetMessageVisible(bool visible) override;
  void SetTimeStep(int step) override;
  bool RunPointComputation() override;
  bool RunOneTimeComputation() override;
  bool RunDailyMeanComputation() override;
  bool AnyComputationBusy() const override;
  bool LineEditorLoaded() const override;
  bool DemoWindowLoaded() const override;
  void ShowDemoWindow() override;

 private:
  MainWorkingFrm& window_;
};

}  // namespace umbrane
