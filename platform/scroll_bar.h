// Horizontal scroll bar. Change is raised when the value changes through the arrows, a
// click in the track, the keyboard, the release of a dragged thumb or code; never while
// the thumb is dragged (Scroll reports those moves instead). A code set to the value it
// already has raises nothing.
#pragma once

#include <QScrollBar>
#include <functional>

namespace umbrane {

class HScrollBar : public QScrollBar {
  Q_OBJECT

 public:
  explicit HScrollBar(QWidget* parent = nullptr);

  int Min() const { return minimum(); }
  int Max() const { return maximum(); }
  int Value() const { return value(); }
  int SmallChange() const { return singleStep(); }
  int LargeChange() const { return pageStep(); }
  void SetMin(int value) { setMinimum(value); }
  void SetMax(int value) { setMaximum(value); }
  void SetValue(int value) { setValue(value); }
  void SetSmallChange(int step) { setSingleStep(step); }
  void SetLargeChange(int step) { setPageStep(step); }

  std::function<void()> Change;
  std::function<void()> Scroll;
};

}  // namespace umbrane
