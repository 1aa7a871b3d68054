#include <gtest/gtest.h>

#include <vector>

#include "platform/mouse_events.h"
#include "platform/qt_mouse_input.h"
#include "event_log.h"

namespace umbrane {
namespace {

using testing::EventLog;

// A gesture step: 'p' press, 'd' second press of a double-click, 'r' release, 'm' move with
// these buttons held, 'c' something else takes the mouse.
struct Step {
  char kind;
  int button;
};

EventLog Played(const std::vector<Step>& steps) {
  MouseEvents events;
  EventLog log;
  testing::RecordMouseEvents(events, log);
  MouseEventSequencer sequencer(events);
  for (const Step& step : steps) {
    if (step.kind == 'p') sequencer.Press(step.button, 0, 0, 0);
    if (step.kind == 'd') sequencer.DoubleClickPress(step.button, 0, 0, 0);
    if (step.kind == 'r') sequencer.Release(step.button, 0, 0, 0);
    if (step.kind == 'm') sequencer.Move(step.button, 0, 0, 0);
    if (step.kind == 'c') ReleaseMouseCapture();
  }
  return log;
}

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
  for (const auto& c : cases) EXPECT_EQ(Played(c.steps), c.expected) << c.name;
}

// A press whose release the control will not see still ends: once, with the buttons held,
// before anything the control raises next.
TEST(MouseEventSequencer, APressThatLosesTheMouseEndsOnce) {
  const struct {
    const char* name;
    std::vector<Step> steps;
    EventLog expected;
  } cases[] = {
      {"taken while held", {{'p', kLeftButton}, {'c', 0}, {'c', 0}}, {"down 1 (0,0)", "lost 1"}},
      // The release comes after all: no click, since the press already ended.
      {"late release", {{'p', kLeftButton}, {'c', 0}, {'r', kLeftButton}}, {"down 1 (0,0)", "lost 1", "up 1 (0,0)"}},
      {"button up unseen", {{'p', kLeftButton}, {'m', kLeftButton}, {'m', 0}, {'m', 0}},
       {"down 1 (0,0)", "move 1 (0,0)", "lost 1", "move 0 (0,0)", "move 0 (0,0)"}},
      {"one of two buttons up unseen", {{'p', kLeftButton}, {'p', kRightButton}, {'m', kRightButton}},
       {"down 1 (0,0)", "down 2 (0,0)", "lost 1", "move 2 (0,0)"}},
      {"the second press of a double-click", {{'p', kLeftButton}, {'r', kLeftButton}, {'d', kLeftButton}, {'c', 0}},
       {"down 1 (0,0)", "up 1 (0,0)", "click", "dblclick", "lost 1"}},
      {"nothing held", {{'c', 0}, {'m', 0}, {'p', kLeftButton}, {'r', kLeftButton}, {'c', 0}},
       {"move 0 (0,0)", "down 1 (0,0)", "up 1 (0,0)", "click"}},
  };
  for (const auto& c : cases) EXPECT_EQ(Played(c.steps), c.expected) << c.name;
}

// A popup opened by the release of a right click during a left drag swallows the left
// release: the left press ends when the popup takes the mouse, then the right click follows.
TEST(MouseEventSequencer, APopupFromARightClickEndsTheLeftPressFirst) {
  MouseEvents events;
  EventLog log;
  testing::RecordMouseEvents(events, log);
  const auto recordUp = events.MouseUp;
  events.MouseUp = [&](int button, int shift, float x, float y) {
    recordUp(button, shift, x, y);
    if (button == kRightButton) ReleaseMouseCapture();  // as the popup menu does
  };
  MouseEventSequencer sequencer(events);
  sequencer.Press(kLeftButton, 0, 1, 1);
  sequencer.Move(kLeftButton, 0, 5, 5);
  sequencer.Press(kRightButton, 0, 5, 5);
  sequencer.Release(kRightButton, 0, 5, 5);
  sequencer.Move(0, 0, 9, 9);
  EXPECT_EQ(log, (EventLog{"down 1 (1,1)", "move 1 (5,5)", "down 2 (5,5)", "up 2 (5,5)", "lost 1", "click",
                           "move 0 (9,9)"}));
}

// The mouse goes to one control at a time: a press on another control ends the first's.
TEST(MouseEventSequencer, APressOnAnotherControlEndsTheHeldOne) {
  MouseEvents first;
  MouseEvents second;
  EventLog firstLog;
  EventLog secondLog;
  testing::RecordMouseEvents(first, firstLog);
  testing::RecordMouseEvents(second, secondLog);
  MouseEventSequencer a(first);
  {
    MouseEventSequencer b(second);
    a.Press(kLeftButton, 0, 0, 0);
    b.Press(kLeftButton, 0, 0, 0);
    EXPECT_EQ(firstLog, (EventLog{"down 1 (0,0)", "lost 1"}));
  }
  ReleaseMouseCapture();  // the holder is gone with its control
  EXPECT_EQ(secondLog, (EventLog{"down 1 (0,0)"}));
}

TEST(MouseEventSequencer, MissingHandlersAreSkipped) {
  MouseEvents events;  // nothing connected
  MouseEventSequencer sequencer(events);
  sequencer.Press(kLeftButton, 0, 0, 0);
  sequencer.Move(kLeftButton, 0, 1, 1);
  sequencer.Release(kLeftButton, 0, 0, 0);
  sequencer.DoubleClickPress(kLeftButton, 0, 0, 0);
  sequencer.Move(0, 0, 1, 1);
  ReleaseMouseCapture();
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
