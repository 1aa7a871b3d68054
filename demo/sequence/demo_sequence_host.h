#pragma once
// What the demo sequence needs of the main window: its two demo timers, the panels of the
// plan view, the time of day, the three computations and the demo window. The main window
// implements this; tests use a recording fake.

namespace umbrane {

// The main window's two demo timers.
enum class DemoTimer {
  kStageStarter,  // DemoTmr: one tick starts a stage
  kStageScript,   // DemoHandleTmr: one tick a second plays the stage's script
};

class DemoSequenceHost {
 public:
  virtual ~DemoSequenceHost() = default;

  // Interval in milliseconds, then enabled.
  virtual void StartTimer(DemoTimer timer, int milliseconds) = 0;
  // Interval 0 and disabled.
  virtual void StopTimer(DemoTimer timer) = 0;

  // The right-button menu picture of stage 1, 2 or 3 (index 0..2), shown with its corner
  // on the site, or hidden.
  virtual void ShowMenuPicture(int index) = 0;
  virtual void HideMenuPicture(int index) = 0;
  // The marker that a demonstration runs.
  virtual void SetDemoMarkerVisible(bool visible) = 0;
  // The message panel: its caption, and whether it shows.
  virtual void SetMessageCaption(const char* text) = 0;
  virtual void SetMessageVisible(bool visible) = 0;

  // Sets the time slider, whose change handler shows the time and takes it as the time step.
  virtual void SetTimeStep(int step) = 0;
  // The three computations; false when one refused to start (a message told the user why).
  virtual bool RunPointComputation() = 0;
  virtual bool RunOneTimeComputation() = 0;
  virtual bool RunDailyMeanComputation() = 0;
  // Whether any computation is running (the sequence's own, or one the user started).
  virtual bool AnyComputationBusy() const = 0;

  // Whether the building-line editor is open: a demonstration would replace the building
  // table under it.
  virtual bool LineEditorLoaded() const = 0;
  // Whether the demo window is open (demonstration mode may have been cleared under it by a
  // new project or a computation).
  virtual bool DemoWindowLoaded() const = 0;
  // Opens the demo window, modeless, owned by the main window.
  virtual void ShowDemoWindow() = 0;
};

}  // namespace umbrane
