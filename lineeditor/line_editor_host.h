#pragma once
// What the building-line editor needs of the main window, which opens it and receives its
// buildings. The main window implements this; the editor never reaches into the main
// window's controls, and tests can stand in a small fake.

namespace umbrane {

class Form;
struct SiteModel;

class LineEditorHost {
 public:
  virtual ~LineEditorHost() = default;

  // The window that owns the editor (the editor stays above it and closes with it).
  virtual Form& EditorOwner() = 0;
  // The main window's tables: the hand-over writes its buildings and its zoom step.
  virtual SiteModel& HandOverTarget() = 0;
  // The buildings and the zoom step were just written: the main window drops its selection
  // and any result computed for the old buildings, counts a plan edit and redraws its plan.
  virtual void BuildingsHandedOver() = 0;
};

}  // namespace umbrane
