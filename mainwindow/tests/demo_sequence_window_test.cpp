// The demo sequence on the real main window with the real computations, on the manual
// clock: the demo buttons and their pointer, a simulated hand-over of each demo's buildings
// followed by the three stages, the busy rule, and the interruptions a user can make.
#include <QApplication>
#include <QEnterEvent>
#include <QFile>
#include <gtest/gtest.h>
#include <string>

#include "core/clock_text.h"
#include "core/computation_busy.h"
#include "core/program_flags.h"
#include "core/site_model.h"
#include "core/testing/building_table_builder.h"
#include "demo/sequence/demo_sequencer.h"
#include "demo/window/input_demo_line_frm.h"
#include "lineeditor/input_line_frm.h"
#include "mainwindow/main_window_controls.h"
#include "mainwindow/tests/edited_window_fixture.h"
#include "mainwindow/tests/sample_hand_over.h"
#include "platform/container_units.h"
#include "platform/manual_clock.h"
#include "platform/menus.h"
#include "platform/process_end.h"
#include "results/skyplot/sky_plot_frm.h"

namespace umbrane {
namespace {

// The sky plot's own demo: a countdown from 20 at one tick a second, then it closes.
constexpr int kSkyPlotDemoLimitMs = 25'000;

class DemoSequenceWindowTest : public EditedWindowTest {
 protected:
  void SetUp() override {
    EditedWindowTest::SetUp();
    gDemoMode = 0;
    gDemoNumber = 0;
  }
  void TearDown() override {
    EditedWindowTest::TearDown();
    gDemoMode = 0;
  }

  // A winter day at the sample project's site, so the computations have shadows to find.
  MainWorkingFrm& OpenOnAWinterDay() {
    MainWorkingFrm& w = Open();
    w.LatDataTxt->SetText("35.5");
    w.LonDataTxt->SetText("139.5");
    w.DateLbl->SetCaption("2024/12/21");
    return w;
  }

  // The demo window's hand-over of a sample set's buildings, after a demo button has left
  // demonstration mode on.
  void HandOverSampleBuildings(int set) {
    gDemoMode = -1;
    window().pDemoIndex = -1;
    ASSERT_TRUE(testing::WriteSampleBuildingsAsHandedOver(*model_, set));
    window().DemoBuildingsHandedOver();
  }

  // The sky plot window while it shows.
  static SkyPlotFrm* ShownSkyPlot() {
    for (QWidget* top : QApplication::topLevelWidgets()) {
      if (auto* sky = qobject_cast<SkyPlotFrm*>(top); sky != nullptr && sky->isVisible()) return sky;
    }
    return nullptr;
  }

  bool Armed(const Timer& timer) const { return clock_.IsArmed(timer); }
  std::int64_t DueIn(const Timer& timer) const { return clock_.DueTime(timer) - clock_.NowMilliseconds(); }

  // From the hand-over to stage 1's point computation, which opens the sky plot.
  void PlayUntilTheSkyPlotOpens() {
    ASSERT_TRUE(clock_.AdvanceUntil([] { return ShownSkyPlot() != nullptr; }, 10'000));
  }
  // Stage 2 up to the tick before its computation.
  void PlayUntilStage2Tick(int tick) {
    ASSERT_TRUE(clock_.AdvanceUntil([&] { return window().pDemoIndex == 2 && window().mDemoTickCount > tick; },
                                    kSkyPlotDemoLimitMs + 10'000));
  }

  ManualClock clock_;
};

// ---- the demo buttons

TEST_F(DemoSequenceWindowTest, ADemoButtonOpensTheDemoWindowOwnedByTheMainWindowAndStopsTheSequence) {
  MainWorkingFrm& w = Open();
  w.DemoTmr.SetInterval(1000);
  w.DemoHandleTmr.SetInterval(1000);
  w.pDemoIndex = 3;
  w.ThreeDExsample2Cmd->click();
  EXPECT_EQ(gDemoMode, -1);
  EXPECT_EQ(gDemoNumber, 2);
  EXPECT_EQ(w.pDemoIndex, -1);
  EXPECT_FALSE(Armed(w.DemoTmr));
  EXPECT_FALSE(Armed(w.DemoHandleTmr));
  ASSERT_NE(w.DemoWindow(), nullptr);
  EXPECT_TRUE(w.DemoWindow()->IsLoaded());
  EXPECT_TRUE(w.DemoWindow()->isVisible());
  EXPECT_EQ(w.DemoWindow()->parentWidget(), &w);

  // A second click, on either button, while the demo window is open: nothing.
  w.ThreeDExsampleCmd->click();
  EXPECT_EQ(gDemoNumber, 2);
  // Demonstration mode cleared under the open window (a new project): still nothing.
  w.InitializeDataCmd_Click();
  w.ThreeDExsampleCmd->click();
  EXPECT_EQ(gDemoNumber, 2);
  EXPECT_EQ(w.pDemoIndex, -1);
}

TEST_F(DemoSequenceWindowTest, TheDemoButtonsDoNothingWhileTheEditorIsOpen) {
  MainWorkingFrm& w = Open();
  w.AroundBuildingInputMenu_Click();
  ASSERT_NE(w.LineEditor(), nullptr);
  ASSERT_TRUE(w.LineEditor()->IsLoaded());
  w.ThreeDExsampleCmd->click();
  EXPECT_EQ(gDemoMode, 0);
  EXPECT_EQ(gDemoNumber, 0);
  EXPECT_EQ(w.DemoWindow(), nullptr);
}

TEST_F(DemoSequenceWindowTest, TheEditorMenuDoesNothingWhileTheDemoWindowIsOpenWhateverTheMode) {
  MainWorkingFrm& w = Open();
  w.ThreeDExsampleCmd->click();
  w.AroundBuildingInputMenu_Click();
  EXPECT_EQ(w.LineEditor(), nullptr);
  gDemoMode = 0;  // a point computation or a new project cleared it while the demo plays
  w.AroundBuildingInputMenu_Click();
  EXPECT_EQ(w.LineEditor(), nullptr);
}

// The pointer over a demo button, through the button's own enter and leave events.
TEST_F(DemoSequenceWindowTest, PushPointerOnlyOverTheDefaultPointerAndLeavingResetsAnyCustomOne) {
  MainWorkingFrm& w = Open();
  const auto enter = [&](SSCommand* button) {
    QEnterEvent event(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(button, &event);
  };
  const auto leave = [&](SSCommand* button) {
    QEvent event(QEvent::Leave);
    QApplication::sendEvent(button, &event);
  };
  enter(w.ThreeDExsampleCmd);
  EXPECT_EQ(w.Pointer.Kind(), MousePointer::kCustom);
  EXPECT_TRUE(w.Pointer.HasIcon());
  leave(w.ThreeDExsampleCmd);
  EXPECT_EQ(w.Pointer.Kind(), MousePointer::kDefault);

  // A plan tool's cursor stays over the button, and goes when the pointer leaves it; the
  // tool itself stays chosen.
  w.ClickPicRbn[2]->SetValue(-1);
  ASSERT_EQ(w.Pointer.Kind(), MousePointer::kCustom);
  const QCursor toolCursor = w.cursor();
  enter(w.ThreeDExsample2Cmd);
  EXPECT_EQ(w.cursor().pixmap().toImage(), toolCursor.pixmap().toImage());
  leave(w.ThreeDExsample2Cmd);
  EXPECT_EQ(w.Pointer.Kind(), MousePointer::kDefault);
  EXPECT_EQ(w.mEditMode, 2);

  // Without the picture file the pointer stays as it is.
  ASSERT_TRUE(QFile::remove(FolderPath("ico/Push.Ico")));
  enter(w.ThreeDExsampleCmd);
  EXPECT_EQ(w.Pointer.Kind(), MousePointer::kDefault);
}

// ---- the sequence

// Each demo's buildings (demo 1 traces sample set 2, demo 2 picks sample set 1), handed over,
// then the three stages to the end; the daily mean on the mesh the header has chosen.
struct DemoRunCase {
  int sampleSet;
  bool middleMesh;
  int meanGridLastColumn;
};

class DemoSequenceRun : public DemoSequenceWindowTest, public ::testing::WithParamInterface<DemoRunCase> {};

TEST_P(DemoSequenceRun, FromTheHandOverToTheEndOfStageThree) {
  MainWorkingFrm& w = OpenOnAWinterDay();
  if (GetParam().middleMesh) w.MiddleMeshOpt->SetValue(true);
  w.TimeScl->SetValue(200);
  model_->results.mOneTimeShown = true;  // an old result and selection the hand-over drops
  w.pActiveBuildingNum = 0;
  const QImage before = PlanImage();
  HandOverSampleBuildings(GetParam().sampleSet);
  EXPECT_NE(PlanImage(), before) << "the demo's buildings are drawn";
  EXPECT_EQ(w.pActiveBuildingNum, -1);
  EXPECT_FALSE(w.OneTimeShown());
  EXPECT_EQ(gDemoMode, -1);
  EXPECT_EQ(w.pDemoIndex, 0);
  EXPECT_EQ(DueIn(w.DemoTmr), 1000);
  const std::int16_t demoBuildings = buildings().gEachTopAreaNumber;

  clock_.Advance(1000);
  EXPECT_EQ(w.pDemoIndex, 1);
  EXPECT_FALSE(Armed(w.DemoTmr));
  EXPECT_EQ(DueIn(w.DemoHandleTmr), 1000);

  clock_.Advance(1000);  // stage 1, tick 0
  EXPECT_TRUE(w.PopupMenuPnl[0]->isVisible());
  EXPECT_EQ(GeometryInContainerUnits(w.PopupMenuPnl[0]).topLeft(), QPointF(0, 0));
  EXPECT_TRUE(w.OnDemoPnl->isVisible());
  EXPECT_TRUE(w.MessagePnl->isVisible());
  EXPECT_EQ(w.MessagePnl->Caption(), QString::fromUtf8(kPointStageMessage));

  clock_.Advance(4000);
  EXPECT_EQ(ShownSkyPlot(), nullptr);
  clock_.Advance(1000);  // tick 5: the point computation shows the sky plot, which plays its demo
  SkyPlotFrm* sky = ShownSkyPlot();
  ASSERT_NE(sky, nullptr);
  EXPECT_TRUE(sky->OnDemoPnl->isVisible());
  EXPECT_FALSE(w.PopupMenuPnl[0]->isVisible());
  EXPECT_FALSE(Armed(w.DemoHandleTmr));

  ASSERT_TRUE(clock_.AdvanceUntil([] { return ShownSkyPlot() == nullptr; }, kSkyPlotDemoLimitMs));
  EXPECT_EQ(DueIn(w.DemoTmr), 1000) << "the sky plot's closing restarts the sequence";

  clock_.Advance(2000);  // stage 2, tick 0
  EXPECT_EQ(w.pDemoIndex, 2);
  EXPECT_TRUE(w.PopupMenuPnl[1]->isVisible());
  EXPECT_EQ(w.MessagePnl->Caption(), QString::fromUtf8(kOneTimeStageMessage));
  clock_.Advance(4000);
  const std::int64_t beforeRun = clock_.NowMilliseconds();
  clock_.Advance(1000);  // tick 5: the one-time run, with its pauses on the clock
  EXPECT_GT(clock_.NowMilliseconds() - beforeRun, 5000);
  EXPECT_TRUE(w.OneTimeShown());
  EXPECT_EQ(w.TimeScl->Value(), 120);
  EXPECT_EQ(w.CurrentTimtLbl->Caption(), QString::fromStdString(FormatSecondsJapanese(120 * 300)));
  EXPECT_EQ(gDemoMode, 0);
  EXPECT_EQ(w.pDemoIndex, 3);
  EXPECT_FALSE(Armed(w.DemoTmr)) << "the run's 3 s restart is cancelled";
  ASSERT_TRUE(Armed(w.DemoHandleTmr));
  EXPECT_LE(DueIn(w.DemoHandleTmr), 1000);

  clock_.Advance(DueIn(w.DemoHandleTmr));  // the very next tick is stage 3's first
  EXPECT_TRUE(w.PopupMenuPnl[2]->isVisible());
  EXPECT_EQ(w.MessagePnl->Caption(), QString::fromUtf8(kDailyMeanStageMessage));
  clock_.Advance(3000);
  EXPECT_EQ(w.pDemoIndex, 3) << "no stage starter tick 3 s after the run";

  ASSERT_TRUE(clock_.AdvanceUntil([&] { return w.MeanShown(); }, 10'000));
  EXPECT_EQ(model_->mesh.mGridNX, GetParam().meanGridLastColumn) << "the header's mesh option";
  EXPECT_FALSE(Armed(w.DemoHandleTmr));
  EXPECT_FALSE(Armed(w.DemoTmr));
  EXPECT_FALSE(w.PopupMenuPnl[2]->isVisible());
  EXPECT_FALSE(w.OnDemoPnl->isVisible());
  EXPECT_FALSE(w.MessagePnl->isVisible());
  EXPECT_EQ(gDemoMode, 0);
  EXPECT_EQ(buildings().gEachTopAreaNumber, demoBuildings);
  EXPECT_TRUE(Messages().empty());
}

INSTANTIATE_TEST_SUITE_P(BothDemos, DemoSequenceRun,
                         ::testing::Values(DemoRunCase{2, false, 108}, DemoRunCase{1, true, 216}),
                         [](const ::testing::TestParamInfo<DemoRunCase>& info) {
                           return "SampleSet" + std::to_string(info.param.sampleSet) +
                                  (info.param.middleMesh ? "OnTheMiddleMesh" : "");
                         });

// A demo from its button: the demo window plays its scenes on the clock and hands its
// buildings over; the sequence then runs its three stages to the end.
class DemoFromTheButton : public DemoSequenceWindowTest, public ::testing::WithParamInterface<int> {};

TEST_P(DemoFromTheButton, PlaysTheDemoWindowAndThenTheThreeStages) {
  MainWorkingFrm& w = OpenOnAWinterDay();
  const int demo = GetParam();
  (demo == 1 ? w.ThreeDExsampleCmd : w.ThreeDExsample2Cmd)->click();
  InputDemoLineFrm* demoWindow = w.DemoWindow();
  ASSERT_NE(demoWindow, nullptr);
  ASSERT_TRUE(demoWindow->StartPnl->isVisible());
  demoWindow->NextCmd->click();
  const std::int64_t started = clock_.NowMilliseconds();
  ASSERT_TRUE(clock_.AdvanceUntil([&] { return !demoWindow->IsLoaded(); }, 120'000));
  EXPECT_EQ(clock_.NowMilliseconds() - started, (demo == 1 ? 93 : 87) * 990) << "the scene player's ticks";
  EXPECT_EQ(buildings().gEachTopAreaNumber, demo == 1 ? 6 : 7);
  EXPECT_EQ(model_->view.gScaleFacterNum, 24);
  EXPECT_EQ(gDemoMode, -1);
  EXPECT_EQ(w.pDemoIndex, 0);
  EXPECT_EQ(DueIn(w.DemoTmr), 1000);

  bool skyPlotSeen = false;
  bool oneTimeSeen = false;
  ASSERT_TRUE(clock_.AdvanceUntil(
      [&] {
        skyPlotSeen = skyPlotSeen || ShownSkyPlot() != nullptr;
        oneTimeSeen = oneTimeSeen || w.OneTimeShown();
        return w.MeanShown();
      },
      200'000));
  EXPECT_TRUE(skyPlotSeen);
  EXPECT_EQ(ShownSkyPlot(), nullptr);
  EXPECT_TRUE(oneTimeSeen);
  EXPECT_EQ(w.TimeScl->Value(), 120);
  EXPECT_EQ(w.CurrentTimtLbl->Caption(), QString::fromStdString(FormatSecondsJapanese(120 * 300)));
  EXPECT_EQ(gDemoMode, 0);
  EXPECT_FALSE(Armed(w.DemoTmr));
  EXPECT_FALSE(Armed(w.DemoHandleTmr));
  EXPECT_FALSE(w.OnDemoPnl->isVisible());
  EXPECT_FALSE(w.MessagePnl->isVisible());
  for (SSPanel* menu : w.PopupMenuPnl) EXPECT_FALSE(menu->isVisible());
  EXPECT_EQ(buildings().gEachTopAreaNumber, demo == 1 ? 6 : 7);
  EXPECT_TRUE(Messages().empty());
}

INSTANTIATE_TEST_SUITE_P(BothDemos, DemoFromTheButton, ::testing::Values(1, 2),
                         [](const ::testing::TestParamInfo<int>& info) { return "Demo" + std::to_string(info.param); });

// A hand-over that comes due while the user's daily mean runs waits, the demo window still
// open, until the run has ended: the run's buildings are never replaced under it.
TEST_F(DemoSequenceWindowTest, AHandOverDueDuringAComputationWaitsForItsEnd) {
  MainWorkingFrm& w = OpenOnAWinterDay();
  testing::AppendBuilding(buildings(), {{-10, -20}, {10, -20}, {10, -10}, {-10, -10}, {-10, -20}}, 30);
  w.ThreeDExsampleCmd->click();
  w.DemoWindow()->NextCmd->click();
  std::int16_t buildingsAtTheRunsEnd = -1;
  bool demoWindowOpenAtTheRunsEnd = false;
  bool resultAtTheRunsEnd = false;
  Timer user;
  user.Elapsed = [&] {
    user.SetInterval(0);
    w.ComputeAreaMeanSunLightCmd_Click();
    buildingsAtTheRunsEnd = buildings().gEachTopAreaNumber;
    demoWindowOpenAtTheRunsEnd = w.DemoWindow()->IsLoaded();
    resultAtTheRunsEnd = w.MeanShown();
  };
  user.SetInterval(92 * 990 - 100);  // just before the demo's last tick
  ASSERT_TRUE(clock_.AdvanceUntil([&] { return !w.DemoWindow()->IsLoaded(); }, 200'000));
  EXPECT_TRUE(resultAtTheRunsEnd) << "the run went to its end";
  EXPECT_EQ(buildingsAtTheRunsEnd, 1);
  EXPECT_TRUE(demoWindowOpenAtTheRunsEnd);
  EXPECT_EQ(buildings().gEachTopAreaNumber, 6);
  EXPECT_FALSE(w.MeanShown()) << "the old result went with the old buildings";
  EXPECT_EQ(w.pDemoIndex, 0);
  EXPECT_TRUE(Armed(w.DemoTmr));
}

// A daily mean the user started during stage 1: the stage's ticks neither act nor count
// while it runs, and the stage goes on from where it was once it has returned.
TEST_F(DemoSequenceWindowTest, StageTicksDuringAUserComputationNeitherActNorCount) {
  MainWorkingFrm& w = OpenOnAWinterDay();
  HandOverSampleBuildings(2);
  clock_.Advance(3000);  // stage 1, ticks 0 and 1 have run
  ASSERT_EQ(w.mDemoTickCount, 2);
  std::int16_t countInside = -1;
  bool skyPlotInside = false;
  Timer probe;  // looks in while the computation yields
  probe.Elapsed = [&] {
    if (!IsComputationBusy()) return;
    countInside = w.mDemoTickCount;
    skyPlotInside = skyPlotInside || ShownSkyPlot() != nullptr;
  };
  probe.SetInterval(700);
  Timer user;
  user.Elapsed = [&] {
    user.SetInterval(0);
    w.ComputeAreaMeanSunLightCmd_Click();
  };
  user.SetInterval(100);
  const std::int64_t start = clock_.NowMilliseconds();
  clock_.Advance(100);
  probe.SetInterval(0);
  EXPECT_GT(clock_.NowMilliseconds() - start, 10'000) << "the run yielded for a while";
  EXPECT_EQ(countInside, 2);
  EXPECT_FALSE(skyPlotInside);
  EXPECT_EQ(w.mDemoTickCount, 2);
  // Ticks 2, 3 and 4, then tick 5 computes.
  clock_.Advance(DueIn(w.DemoHandleTmr) + 2000);
  EXPECT_EQ(ShownSkyPlot(), nullptr);
  clock_.Advance(1000);
  EXPECT_NE(ShownSkyPlot(), nullptr);
}

// A one-time run of the user's while the demo window plays ends demonstration mode and
// sets the index to 3; its stage starter tick 3 s later only raises the index. The later
// hand-over still starts at stage 1, which computes in demonstration mode again.
TEST_F(DemoSequenceWindowTest, AUserOneTimeRunDuringTheDemoWindowDoesNotDerailTheLaterSequence) {
  MainWorkingFrm& w = OpenOnAWinterDay();
  w.ThreeDExsampleCmd->click();
  w.ComputeAreaOneTimeSunLightCmd_Click();
  EXPECT_EQ(gDemoMode, 0);
  EXPECT_EQ(w.pDemoIndex, 3);
  EXPECT_EQ(DueIn(w.DemoTmr), 3000);
  clock_.Advance(3000);
  EXPECT_EQ(w.pDemoIndex, 4);
  EXPECT_FALSE(Armed(w.DemoTmr));
  EXPECT_FALSE(Armed(w.DemoHandleTmr)) << "an index of 3 or more starts no stage";

  HandOverSampleBuildings(1);
  gDemoMode = 0;  // whatever cleared it meanwhile
  PlayUntilTheSkyPlotOpens();
  EXPECT_EQ(gDemoMode, -1);
  EXPECT_TRUE(ShownSkyPlot()->OnDemoPnl->isVisible()) << "the sky plot plays its demo";
}

// ---- interruptions

TEST_F(DemoSequenceWindowTest, ThePointMenuDuringTheSkyPlotDemoStopsTheSequenceAfterStageOne) {
  MainWorkingFrm& w = OpenOnAWinterDay();
  HandOverSampleBuildings(2);
  PlayUntilTheSkyPlotOpens();
  w.EstimatePointSunLightMenu_Click();  // refreshes the open sky plot; demonstration mode ends
  EXPECT_EQ(gDemoMode, 0);
  ASSERT_TRUE(clock_.AdvanceUntil([] { return ShownSkyPlot() == nullptr; }, kSkyPlotDemoLimitMs));
  clock_.Advance(10'000);
  EXPECT_FALSE(Armed(w.DemoTmr));
  EXPECT_FALSE(Armed(w.DemoHandleTmr));
  EXPECT_EQ(w.pDemoIndex, 1);
  EXPECT_TRUE(w.MessagePnl->isVisible()) << "marker and message stay";
  EXPECT_TRUE(w.OnDemoPnl->isVisible());
  mouse().Click(-200, -200);
  EXPECT_FALSE(w.MessagePnl->isVisible());
  EXPECT_FALSE(w.OnDemoPnl->isVisible());
}

TEST_F(DemoSequenceWindowTest, TheSkyPlotClosedEarlyStartsStageTwoASecondLater) {
  MainWorkingFrm& w = OpenOnAWinterDay();
  HandOverSampleBuildings(2);
  PlayUntilTheSkyPlotOpens();
  clock_.Advance(3000);
  ShownSkyPlot()->close();  // the title bar
  EXPECT_EQ(DueIn(w.DemoTmr), 1000);
  clock_.Advance(1000);
  EXPECT_EQ(w.pDemoIndex, 2);
  EXPECT_TRUE(Armed(w.DemoHandleTmr));
}

TEST_F(DemoSequenceWindowTest, ASkyPlotAlreadyOpenIsRefreshedAndTheSequenceWaitsForItsClose) {
  MainWorkingFrm& w = OpenOnAWinterDay();
  w.EstimatePointSunLightMenu_Click();  // the user's own sky plot, no demo in it
  SkyPlotFrm* sky = ShownSkyPlot();
  ASSERT_NE(sky, nullptr);
  HandOverSampleBuildings(2);
  clock_.Advance(7000);  // stage 1 has computed
  EXPECT_EQ(ShownSkyPlot(), sky);
  EXPECT_FALSE(sky->OnDemoPnl->isVisible());
  EXPECT_FALSE(Armed(w.DemoHandleTmr));
  clock_.Advance(60'000);
  EXPECT_EQ(w.pDemoIndex, 1) << "nothing moves while the window stays open";
  sky->close();
  clock_.Advance(2000);
  EXPECT_EQ(w.pDemoIndex, 2);
  EXPECT_TRUE(w.PopupMenuPnl[1]->isVisible());
}

// A new project during stage 2 clears demonstration mode and the table but not the timers:
// the stage computes on the empty table and stage 3 follows.
TEST_F(DemoSequenceWindowTest, ANewProjectDuringStageTwoLetsTheStagesRunOnTheEmptyTable) {
  MainWorkingFrm& w = OpenOnAWinterDay();
  HandOverSampleBuildings(2);
  PlayUntilTheSkyPlotOpens();
  PlayUntilStage2Tick(1);
  w.TheNewProjectMenu_Click();
  EXPECT_EQ(gDemoMode, 0);
  EXPECT_EQ(buildings().gEachTopAreaNumber, 0);
  ASSERT_TRUE(clock_.AdvanceUntil([&] { return w.OneTimeShown(); }, 10'000));
  EXPECT_EQ(w.pDemoIndex, 3);
  EXPECT_FALSE(Armed(w.DemoTmr));
  clock_.Advance(DueIn(w.DemoHandleTmr));
  EXPECT_TRUE(w.PopupMenuPnl[2]->isVisible());
}

// In stage 3 demonstration mode is off: a click on the plan hides the panels for good, and
// a demo button ends the sequence at once, leaving the panels as they are.
TEST_F(DemoSequenceWindowTest, InStageThreeAPlanClickHidesThePanelsAndADemoButtonEndsTheSequence) {
  MainWorkingFrm& w = OpenOnAWinterDay();
  HandOverSampleBuildings(2);
  PlayUntilTheSkyPlotOpens();
  ASSERT_TRUE(clock_.AdvanceUntil([&] { return w.pDemoIndex == 3 && w.PopupMenuPnl[2]->isVisible(); }, 60'000));
  mouse().Click(-200, -200);
  EXPECT_FALSE(w.MessagePnl->isVisible());
  EXPECT_FALSE(w.OnDemoPnl->isVisible());
  EXPECT_FALSE(w.PopupMenuPnl[2]->isVisible());
  clock_.Advance(2000);
  EXPECT_FALSE(w.MessagePnl->isVisible()) << "stage 3 does not show it again";

  w.PopupMenuPnl[2]->setVisible(true);  // as if the click had not come
  w.ThreeDExsampleCmd->click();
  EXPECT_FALSE(Armed(w.DemoHandleTmr));
  EXPECT_FALSE(Armed(w.DemoTmr));
  EXPECT_TRUE(w.PopupMenuPnl[2]->isVisible());
  EXPECT_TRUE(w.DemoWindow()->isVisible());
  EXPECT_EQ(gDemoMode, -1);
  clock_.Advance(20'000);
  EXPECT_FALSE(w.MeanShown()) << "no daily mean";
}

// The stop button during stage 2's run: the run returns early as a run, and stage 3
// follows on the next tick as after a whole one.
TEST_F(DemoSequenceWindowTest, AStageTwoRunStoppedByTheUserStillLeadsToStageThree) {
  MainWorkingFrm& w = OpenOnAWinterDay();
  HandOverSampleBuildings(2);
  PlayUntilTheSkyPlotOpens();
  PlayUntilStage2Tick(4);
  Timer stopper;
  stopper.Elapsed = [&] {
    if (IsComputationBusy()) w.StopComputeCmd->click();
  };
  stopper.SetInterval(1500);
  const std::int64_t beforeRun = clock_.NowMilliseconds();
  clock_.Advance(1000);  // tick 5
  stopper.SetInterval(0);
  EXPECT_LT(clock_.NowMilliseconds() - beforeRun, 4000) << "the run stopped early";
  EXPECT_EQ(w.pDemoIndex, 3);
  EXPECT_FALSE(Armed(w.DemoTmr));
  clock_.Advance(DueIn(w.DemoHandleTmr));
  EXPECT_TRUE(w.PopupMenuPnl[2]->isVisible());
  EXPECT_EQ(w.MessagePnl->Caption(), QString::fromUtf8(kDailyMeanStageMessage));
}

// A stage computation that refuses to start (here an unreadable date) ends the sequence
// instead of leaving the main window in demonstration mode.
TEST_F(DemoSequenceWindowTest, AStageComputationThatRefusesEndsTheSequence) {
  MainWorkingFrm& w = OpenOnAWinterDay();
  w.DateLbl->SetCaption("----");
  HandOverSampleBuildings(2);
  clock_.Advance(7000);
  EXPECT_EQ(Messages().size(), 1u);
  EXPECT_EQ(ShownSkyPlot(), nullptr);
  EXPECT_EQ(gDemoMode, 0);
  EXPECT_FALSE(Armed(w.DemoTmr));
  EXPECT_FALSE(Armed(w.DemoHandleTmr));
  EXPECT_FALSE(w.MessagePnl->isVisible());
  EXPECT_FALSE(w.OnDemoPnl->isVisible());
  EXPECT_FALSE(w.PopupMenuPnl[0]->isVisible());
  w.ThreeDExsampleCmd->click();
  EXPECT_EQ(gDemoNumber, 1) << "the demo buttons work again";
}

// Closing the main window mid-demo ends the process: nothing ticks any more.
TEST_F(DemoSequenceWindowTest, TheMainWindowClosedMidSequenceEndsEverything) {
  MainWorkingFrm& w = OpenOnAWinterDay();
  HandOverSampleBuildings(2);
  clock_.Advance(4000);
  const std::int16_t count = w.mDemoTickCount;
  w.close();
  EXPECT_TRUE(IsProcessEnding());
  clock_.Advance(60'000);
  EXPECT_EQ(w.mDemoTickCount, count);
  EXPECT_EQ(ShownSkyPlot(), nullptr);
}

// Closing the main window while the demo window plays its last scene ends the process:
// no hand-over, no scene tick after.
TEST_F(DemoSequenceWindowTest, TheMainWindowClosedWhileTheDemoWindowPlaysHandsNothingOver) {
  MainWorkingFrm& w = OpenOnAWinterDay();
  w.ThreeDExsampleCmd->click();
  w.DemoWindow()->NextCmd->click();
  clock_.Advance(90 * 990);  // into the last scene
  ASSERT_TRUE(w.DemoWindow()->isVisible());
  w.close();
  EXPECT_TRUE(IsProcessEnding());
  clock_.Advance(60'000);
  EXPECT_EQ(buildings().gEachTopAreaNumber, 0);
  EXPECT_FALSE(Armed(w.DemoTmr));
  EXPECT_EQ(w.pDemoIndex, -1);
}

TEST_F(DemoSequenceWindowTest, TheMainWindowClosedDuringAStageComputationEndsAtItsNextYield) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        MainWorkingFrm& w = OpenOnAWinterDay();
        HandOverSampleBuildings(2);
        PlayUntilTheSkyPlotOpens();
        PlayUntilStage2Tick(4);
        Timer closer;
        closer.Elapsed = [&] {
          if (IsComputationBusy()) w.close();
        };
        closer.SetInterval(300);
        clock_.Advance(1000);  // tick 5: the one-time run, closed inside
        std::abort();          // never reached
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace umbrane
