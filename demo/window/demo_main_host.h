#pragma once
// What the demo window needs of the main window, which opens it and receives the demo's
// buildings. The main window implements this; the demo window never reaches into the main
// window's controls, and tests can stand in a small fake.

namespace umbrane {

class Form;
struct SiteModel;

class DemoMainHost {
 public:
  virtual ~DemoMainHost() = default;

  // The window that owns the demo window (it stays above it and closes with it).
  virtual Form& DemoOwner() = 0;
  // The main window's tables: the hand-over writes the demo's buildings and zoom step.
  virtual SiteModel& HandOverTarget() = 0;
  // Whether a computation runs now: buildings are never replaced under it.
  virtual bool AnyComputationBusy() const = 0;
  // The demo's buildings and the zoom step (24) were just written and the demo's scene timer
  // is stopped: the main window drops its selection and any result computed for the old
  // buildings, redraws its plan with no building highlighted and arms its demo sequence
  // (stage index 0, stage starter in 1000 ms). Demo mode stays on.
  virtual void DemoBuildingsHandedOver() = 0;
};

}  // namespace umbrane
