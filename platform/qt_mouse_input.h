// Feeds a widget's Qt mouse events into a MouseEventSequencer: Qt's button and modifier
// values become the runtime's codes and the widget position becomes the control's user
// coordinates. Qt already keeps sending moves and the release to the widget a press began
// on, which is the pointer capture the handlers rely on; when that capture is lost the
// widget says so through LoseCapture.
#pragma once

#include <QPointF>
#include <functional>

#include "platform/mouse_events.h"

class QMouseEvent;

namespace umbrane {

int ButtonCodeOf(int qtButton);
int ButtonsHeldCodeOf(int qtButtons);
int ShiftCodeOf(int qtModifiers);

class QtMouseInput {
 public:
  using ToUser = std::function<QPointF(QPointF widgetPosition)>;

  QtMouseInput(MouseEvents& events, ToUser toUser);

  void Press(const QMouseEvent& event);
  void DoubleClick(const QMouseEvent& event);
  void Release(const QMouseEvent& event);
  void Move(const QMouseEvent& event);
  void LoseCapture() { sequencer_.LoseCapture(); }

 private:
  MouseEventSequencer sequencer_;
  ToUser toUser_;
};

}  // namespace umbrane
