#include <gtest/gtest.h>

#include "platform/mouse_events.h"
#include "platform/qt_mouse_input.h"
#include "event_log.h"

namespace umbrane {
namespace {

using testing::EventLog;

TEST(MouseEventSequencer, LeftDoubleClickArrivesAsDownUpClickDblClickUp) {
  MouseEvents events;
  EventLog log;
  testing::RecordMouseEvents(events, log);
  MouseEventSequencer sequencer(events);
  sequencer.Press(kLeftButton, 0, 3, 4);
  sequencer.Release(kLeftButton, 0, 3, 4);
  sequencer.DoubleClickPress(kLeftButton, 0, 3, 4);
  sequencer.Release(kLeftButton, 0, 3, 4);
  EXPECT_EQ(log, (EventLog{"down 1 (3,4)", "up 1 (3,4)", "click", "dblclick", "up 1 (3,4)"}));
}

TEST(MouseEventSequencer, OrdersOfOtherGestures) {
  struct Step { char kind; int button; };
  const struct {
    const char* name;
    std::vector<Step> steps;
    EventLog expected;
  } cases[] = {
      {"right click", {{'p', kRightButton}, {'r', kRightButton}},
       {"down 2 (0,0)", "up 2 (0,0)", "click"}},
      // A double-click of another button is an ordinary press with its own click.
      {"right double-click",
       {{'p', kRightButton}, {'r', kRightButton}, {'d', kRightButton}, {'r', kRightButton}},
       {"down 2 (0,0)", "up 2 (0,0)", "click", "down 2 (0,0)", "up 2 (0,0)", "click"}},
      // A release whose press did not begin on the control raises no click.
      {"stray release", {{'r', kLeftButton}}, {"up 1 (0,0)"}},
      // After a double-click, the next single press starts afresh.
      {"double then single",
       {{'p', kLeftButton}, {'r', kLeftButton}, {'d', kLeftButton}, {'r', kLeftButton},
        {'p', kLeftButton}, {'r', kLeftButton}},
       {"down 1 (0,0)", "up 1 (0,0)", "click", "dblclick", "up 1 (0,0)", "down 1 (0,0)",
        "up 1 (0,0)", "click"}},
      // Two buttons: each release ends its own press.
      {"left held, right clicked",
       {{'p', kLeftButton}, {'p', kRightButton}, {'r', kRightButton}, {'r', kLeftButton}},
       {"down 1 (0,0)", "down 2 (0,0)", "up 2 (0,0)", "click", "up 1 (0,0)", "click"}},
  };
  for (const auto& c : cases) {
    MouseEvents events;
    EventLog log;
    testing::RecordMouseEvents(events, log);
    MouseEventSequencer sequencer(events);
    for (const Step& step : c.steps) {
      if (step.kind == 'p') sequencer.Press(step.button, 0, 0, 0);
      if (step.kind == 'd') sequencer.DoubleClickPress(step.button, 0, 0, 0);
      if (step.kind == 'r') sequencer.Release(step.button, 0, 0, 0);
    }
    EXPECT_EQ(log, c.expected) << c.name;
  }
}

TEST(MouseEventSequencer, MissingHandlersAreSkipped) {
  MouseEvents events;  // nothing connected
  MouseEventSequencer sequencer(events);
  sequencer.Press(kLeftButton, 0, 0, 0);
  sequencer.Move(kLeftButton, 0, 1, 1);
  sequencer.Release(kLeftButton, 0, 0, 0);
  sequencer.DoubleClickPress(kLeftButton, 0, 0, 0);
  SUCCEED();
}

TEST(MouseCodes, QtValuesMapToRuntimeCodes) {
  EXPECT_EQ(ButtonCodeOf(Qt::LeftButton), 1);
  EXPECT_EQ(ButtonCodeOf(Qt::RightButton), 2);
  EXPECT_EQ(ButtonCodeOf(Qt::MiddleButton), 4);
  EXPECT_EQ(ButtonsHeldCodeOf(Qt::LeftButton | Qt::RightButton), 3);
  EXPECT_EQ(ButtonsHeldCodeOf(Qt::NoButton), 0);
  EXPECT_EQ(ShiftCodeOf(Qt::ShiftModifier | Qt::AltModifier), 5);
  EXPECT_EQ(ShiftCodeOf(Qt::ControlModifier), 2);
}

}  // namespace
}  // namespace umbrane
