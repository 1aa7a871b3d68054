// The scripted editing steps on a small model: where the pens go, which lines are drawn,
// when a roof closes, and that a step beyond the model's slots does nothing.

#include "demo/model/scripted_steps.h"

#include <gtest/gtest.h>

#include "demo/model/tests/recording_demo_view.h"

namespace umbrane {
namespace {

// Two roofs traced slot by slot: a triangle whose fourth vertex comes within 4 units of the
// start (so it closes there, before its fifth slot), and a square starting on that fifth slot.
DemoLineModel TwoRoofs() {
  DemoLineModel model;
  const float xs[] = {0, 100, 100, 3, 50, 60, 60, 50, 50};
  const float ys[] = {0, 0, 100, 2, 50, 50, 60, 60, 50};
  for (int i = 0; i < 9; ++i) {
    model.pTopAreaX.Set(i, xs[i]);
    model.pTopAreaY.Set(i, ys[i]);
  }
  return model;
}

TEST(RoofTraceStep, ARoofClosesOnTheFirstVertexNearItsStartAndTheNextStartsWithoutALine) {
  const DemoLineModel model = TwoRoofs();
  RecordingDemoView view;
  DemoStepState state;
  for (int i = 0; i < 9; ++i) PlayDemoRoofTraceStep(i, state, model, view);

  ASSERT_EQ(view.lines.size(), 3u + 4u);
  // The triangle: 0-1, 1-2, 2-3; then the square from slot 4 on, nothing between 3 and 4.
  EXPECT_FLOAT_EQ(view.lines[2].x2, 3.0f);
  EXPECT_FLOAT_EQ(view.lines[3].x1, 50.0f);
  EXPECT_FLOAT_EQ(view.lines[3].y1, 50.0f);
  for (const RecordingDemoView::Line& line : view.lines) EXPECT_EQ(line.colour, kDemoRoofLineColour);
  EXPECT_EQ(state.mRoofTracePhase, 0);  // the square closed on its copy, at distance 0
  EXPECT_FLOAT_EQ(view.places[DemoPanel::kTopLinePen].x, 50.0f);
  EXPECT_FLOAT_EQ(view.places[DemoPanel::kTopLinePen].y, 50.0f);
}

TEST(RoofTraceStep, ASlotBeyondTheModelDoesNothing) {
  const DemoLineModel model = TwoRoofs();
  RecordingDemoView view;
  DemoStepState state;
  PlayDemoRoofTraceStep(0, state, model, view);
  PlayDemoRoofTraceStep(DemoLineModel::kVertexSlots, state, model, view);
  PlayDemoRoofTraceStep(-1, state, model, view);
  EXPECT_TRUE(view.lines.empty());
  EXPECT_EQ(state.mRoofTracePhase, 1);
  EXPECT_FLOAT_EQ(view.places[DemoPanel::kTopLinePen].x, 0.0f);
}

TEST(WallTraceStep, ThePenGoesToTheTopThenDrawsDownToTheFoot) {
  DemoLineModel model;
  model.pFirstWallEdgeX.Set(0, 10);
  model.pFirstWallEdgeY.Set(0, 20);
  model.pSecondWallEdgeX.Set(0, 12);
  model.pSecondWallEdgeY.Set(0, -30);
  RecordingDemoView view;
  DemoStepState state;

  PlayDemoWallTraceStep(state, model, view);
  EXPECT_TRUE(view.lines.empty());
  EXPECT_FLOAT_EQ(view.places[DemoPanel::kWallLinePen].y, 20.0f);
  PlayDemoWallTraceStep(state, model, view);
  ASSERT_EQ(view.lines.size(), 1u);
  EXPECT_FLOAT_EQ(view.lines[0].y1, 20.0f);
  EXPECT_FLOAT_EQ(view.lines[0].y2, -30.0f);
  EXPECT_EQ(view.lines[0].colour, kDemoWallLineColour);
  EXPECT_FLOAT_EQ(view.places[DemoPanel::kWallLinePen].x, 12.0f);
  EXPECT_EQ(state.mWallStep, 1);

  state.mWallStep = DemoLineModel::kWallLines;  // beyond the table: nothing moves
  PlayDemoWallTraceStep(state, model, view);
  EXPECT_EQ(state.mWallTracePhase, 0);
  EXPECT_FLOAT_EQ(view.places[DemoPanel::kWallLinePen].x, 12.0f);
}

TEST(RoofPickStep, FiveTicksShowArrowThenHourglassThenTheRoofsSoFar) {
  DemoLineModel model;
  model.mPickPointX.Set(0, 150);
  model.mPickPointY.Set(0, 113);
  RecordingDemoView view;
  DemoStepState state;

  struct Expected {
    bool arrow, hourglass;
    int roofs;
  };
  const Expected expected[] = {{true, false, 0}, {true, false, 0}, {false, true, 0}, {false, true, 0}, {false, false, 1}};
  for (int tick = 0; tick < 5; ++tick) {
    SCOPED_TRACE(tick);
    PlayDemoRoofPickStep(state, model, view);
    EXPECT_EQ(view.Shown(DemoPanel::kBillTopPen), expected[tick].arrow);
    EXPECT_EQ(view.Shown(DemoPanel::kBusy), expected[tick].hourglass);
    EXPECT_EQ(model.pEachTopAreaNumber, expected[tick].roofs);
  }
  EXPECT_FLOAT_EQ(view.places[DemoPanel::kBillTopPen].x, 150.0f);
  EXPECT_FLOAT_EQ(view.places[DemoPanel::kBillTopPen].y, 123.0f);
  EXPECT_FLOAT_EQ(view.places[DemoPanel::kBusy].y, 123.0f);
  EXPECT_EQ(view.Count("lines so far"), 1);
  EXPECT_EQ(state.mPickIndex, 1);
  EXPECT_EQ(state.mPickPhase, 0);
}

TEST(RoofPickStep, NothingHappensWhileARoofTraceIsUnderWayOrBeyondThePickSlots) {
  DemoLineModel model;
  RecordingDemoView view;
  DemoStepState state;
  state.mRoofTracePhase = 1;
  PlayDemoRoofPickStep(state, model, view);
  state.mRoofTracePhase = 0;
  state.mPickIndex = DemoLineModel::kPickPoints;
  PlayDemoRoofPickStep(state, model, view);
  EXPECT_TRUE(view.shown.empty());
  EXPECT_EQ(state.mPickPhase, 0);
}

}  // namespace
}  // namespace umbrane
