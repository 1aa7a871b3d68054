// The demo window with a stand-in main window: the start panel, "次へ" and "ｷｬﾝｾﾙ", both demos
// played tick by tick to their hand-over, every way of closing before and after the last
// scene, a hand-over that waits for a computation, and the ribbons and clear buttons.

#include "demo/window/input_demo_line_frm.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QImage>
#include <memory>

#include "core/program_flags.h"
#include "core/site_model.h"
#include "core/startup_tables.h"
#include "demo/model/demo_state.h"
#include "demo/model/scripted_steps.h"
#include "demo/window/demo_main_host.h"
#include "obliqueedit/geometry/flat_zoom_table.h"
#include "obliqueedit/geometry/oblique_view_geometry.h"
#include "platform/command_button.h"
#include "platform/container_units.h"
#include "platform/image_control.h"
#include "platform/label.h"
#include "platform/menus.h"
#include "platform/picture_box.h"
#include "platform/ss_panel.h"
#include "platform/ss_ribbon.h"
#include "platform/text_box.h"

namespace umbrane {
namespace {

class FakeMainWindow : public DemoMainHost {
 public:
  FakeMainWindow() {
    InitDisplayScaleTable(model.zoom);
    // The user's own buildings, which only a hand-over may replace.
    model.buildings.gEachTopAreaNumber = 1;
    model.buildings.gTopAreaPointTotalNumber = 5;
    model.buildings.gEachTopAreaPointNum.Set(0, 5);
    model.buildings.gFlatTopHeight.Set(0, 30.0f);
    model.buildings.gGoogleBillTopAreaX.Set(0, 123.0f);
    model.view.gScaleFacterNum = 20;
  }
  Form& DemoOwner() override { return owner; }
  SiteModel& HandOverTarget() override { return model; }
  bool AnyComputationBusy() const override { return busy; }
  void DemoBuildingsHandedOver() override { ++handOvers; }

  Form owner;
  SiteModel model;
  bool busy = false;
  int handOvers = 0;
};

class DemoWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TheObliqueViewState() = ObliqueViewState{};
    TheFlatZoom().gFlatScaleNum = 0;
    gDemoMode = -1;  // as the main window's demo button leaves it
    gDemoNumber = 1;
  }
  void TearDown() override {
    window.reset();
    gDemoMode = 0;
  }

  void Open(int demo) {
    gDemoNumber = static_cast<std::int16_t>(demo);
    window = std::make_unique<InputDemoLineFrm>(host);
    window->Show(&host.owner);
  }
  // One tick of the player that runs.
  void Tick() {
    if (gDemoNumber == 2) {
      window->Resident2Tmr_Timer();
    } else {
      window->ResidentTmr_Timer();
    }
  }
  bool PlayerRunning() const { return window->ResidentTmr.Interval() > 0 || window->Resident2Tmr.Interval() > 0; }
  // Ticks until scene `scene` has had its first tick.
  void PlayIntoScene(int scene) {
    for (int guard = 0; guard < 200 && (window->Player().mSceneIndex < scene || window->Player().mSceneTick == 0);
         ++guard) {
      Tick();
    }
  }
  int Ticks(int limit) {
    int ticks = 0;
    while (window->IsLoaded() && PlayerRunning() && ticks < limit) {
      Tick();
      ++ticks;
    }
    return ticks;
  }
  bool UserBuildingsKept() const {
    return host.handOvers == 0 && host.model.buildings.gEachTopAreaNumber == 1 &&
           host.model.buildings.gGoogleBillTopAreaX[0] == 123.0f && host.model.view.gScaleFacterNum == 20;
  }

  FakeMainWindow host;
  std::unique_ptr<InputDemoLineFrm> window;
};

TEST_F(DemoWindowTest, TheFirstActivationShowsTheStartPanelWithTheIntroduction) {
  Open(1);
  EXPECT_EQ(window->Caption(), "InputLine");
  EXPECT_EQ(window->pos(), QPoint(0, 0));
  EXPECT_FALSE(window->FileMenu->menuAction()->isEnabled());
  EXPECT_TRUE(window->StartPnl->isVisible());
  EXPECT_FALSE(window->MessagePnl->isVisible());
  EXPECT_EQ(window->MssagwPnl[0]->Caption(), "このデモはGPS衛星の電波受信状況を周辺障害の影響");
  EXPECT_EQ(window->MssagwPnl[5]->Caption(), "GPS衛星の電波受信状況は受信可能衛星数と。");
  EXPECT_EQ(window->mFirstActivate, 0);
  EXPECT_FALSE(PlayerRunning());
  EXPECT_EQ(window->SlopeOrFlatRbn[0]->Value(), kRibbonDown);
  EXPECT_FALSE(window->InputModeRbn[1]->isEnabled());
  EXPECT_TRUE(window->InputModeRbn[2]->isEnabled());
  EXPECT_EQ(window->InputModeRbn[7]->toolTip(), "ポイントの削除");
}

TEST_F(DemoWindowTest, OutsideDemoModeTheStartPanelStaysEmptyAndNextDoesNothing) {
  gDemoMode = 0;
  Open(1);
  EXPECT_EQ(window->MssagwPnl[0]->Caption(), "");
  window->NextCmd_Click();
  EXPECT_FALSE(PlayerRunning());
}

// "次へ" before the first activation has filled a script, or for a demo that does not exist,
// starts nothing; "ｷｬﾝｾﾙ" then still ends the demo.
TEST_F(DemoWindowTest, NextWithoutAScriptStartsNothing) {
  window = std::make_unique<InputDemoLineFrm>(host);
  window->Load();
  window->NextCmd_Click();
  EXPECT_FALSE(PlayerRunning());
  window->Unload();
  EXPECT_EQ(gDemoMode, 0);

  gDemoMode = -1;
  gDemoNumber = 3;
  window->Show(&host.owner);
  EXPECT_TRUE(window->StartPnl->isVisible());
  EXPECT_EQ(window->MssagwPnl[0]->Caption(), "");
  window->NextCmd_Click();
  EXPECT_FALSE(PlayerRunning());
  window->CancelCmd_Click();
  EXPECT_EQ(gDemoMode, 0);
  EXPECT_TRUE(UserBuildingsKept());
}

TEST_F(DemoWindowTest, NextStartsTheChosenPlayerOnceAtItsPace) {
  Open(2);
  window->NextCmd_Click();
  EXPECT_EQ(window->Resident2Tmr.Interval(), 990);
  EXPECT_EQ(window->ResidentTmr.Interval(), 0);
  EXPECT_EQ(window->OnDemoPnl->Caption(), "デモ-2");
  EXPECT_FALSE(window->StartPnl->isVisible());
  EXPECT_TRUE(window->MessagePnl->isVisible());
  Tick();
  Tick();
  window->NextCmd_Click();  // a second "次へ" does not start the demo over
  EXPECT_EQ(window->Player().mSceneIndex, 0);
  EXPECT_EQ(window->Player().mSceneTick, 2);
}

struct EarlyEnd {
  const char* name;
  int scene;  // -1: before "次へ"
  void (*close)(InputDemoLineFrm&);
};

class EarlyEndTest : public DemoWindowTest, public ::testing::WithParamInterface<EarlyEnd> {};

// Before the last scene, "ｷｬﾝｾﾙ", the close button and the title bar all end the demo and
// hand nothing over; no timer is left running.
TEST_P(EarlyEndTest, EndsTheDemoAndLeavesTheMainTablesAlone) {
  Open(1);
  if (GetParam().scene >= 0) {
    window->NextCmd_Click();
    PlayIntoScene(GetParam().scene);
  }
  GetParam().close(*window);
  EXPECT_FALSE(window->IsLoaded());
  EXPECT_EQ(gDemoMode, 0);
  EXPECT_TRUE(UserBuildingsKept());
  EXPECT_FALSE(PlayerRunning());
  EXPECT_FALSE(window->HandOverWaiting());
}

INSTANTIATE_TEST_SUITE_P(
    Closes, EarlyEndTest,
    ::testing::Values(EarlyEnd{"CancelOnTheStartPanel", -1, [](InputDemoLineFrm& w) { w.CancelCmd_Click(); }},
                      EarlyEnd{"TitleBarOnTheStartPanel", -1, [](InputDemoLineFrm& w) { w.close(); }},
                      EarlyEnd{"CloseButtonInSceneTwo", 2, [](InputDemoLineFrm& w) { w.CloseCmd_Click(); }},
                      EarlyEnd{"TitleBarInSceneFive", 5, [](InputDemoLineFrm& w) { w.close(); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DemoWindowTest, DemoOnePlaysToItsEndAndHandsItsBuildingsOverOnce) {
  Open(1);
  host.model.view.gDisplayScaleRate = 0.5f;
  window->NextCmd_Click();
  EXPECT_EQ(Ticks(500), 93);
  EXPECT_FALSE(window->IsLoaded());
  EXPECT_EQ(host.handOvers, 1);
  EXPECT_EQ(gDemoMode, -1);  // the main window's sequence goes on in demo mode
  const BuildingTable& b = host.model.buildings;
  EXPECT_EQ(b.gEachTopAreaNumber, 6);
  EXPECT_EQ(b.gTopAreaPointTotalNumber, 37);
  EXPECT_FLOAT_EQ(b.gGoogleBillTopAreaX[0], 15.5f);
  EXPECT_FLOAT_EQ(b.gFlatTopHeight[0], 26.3f);
  EXPECT_EQ(host.model.view.gScaleFacterNum, 24);
  EXPECT_FLOAT_EQ(host.model.view.gDisplayScaleRate, 4.0f);
  EXPECT_EQ(TheFlatZoom().gFlatScaleNum, 34);
  EXPECT_FALSE(PlayerRunning());
  EXPECT_FLOAT_EQ(TheObliqueViewState().geometry.gSlideAngle, 36.51477f);  // stays after the demo
}

TEST_F(DemoWindowTest, DemoTwoPlaysItsEightySevenTicksToTheHandOver) {
  Open(2);
  window->NextCmd_Click();
  EXPECT_EQ(Ticks(500), 87);
  EXPECT_EQ(host.handOvers, 1);
  EXPECT_EQ(host.model.buildings.gEachTopAreaNumber, 7);
  EXPECT_EQ(host.model.buildings.gTopAreaPointTotalNumber, 99);
}

// From the last scene on every close hands over, the title bar's too, and only once.
TEST_F(DemoWindowTest, AnyCloseFromTheLastSceneHandsOverExactlyOnce) {
  for (const bool titleBar : {false, true}) {
    SCOPED_TRACE(titleBar);
    host.handOvers = 0;
    Open(1);
    window->NextCmd_Click();
    PlayIntoScene(6);
    ASSERT_EQ(window->Player().mDemoFinished, -1);
    if (titleBar) {
      window->close();
    } else {
      window->CloseCmd_Click();
    }
    EXPECT_FALSE(window->IsLoaded());
    EXPECT_EQ(host.handOvers, 1);
    EXPECT_EQ(gDemoMode, -1);
    window->CloseCmd_Click();
    window->close();
    EXPECT_EQ(host.handOvers, 1);
    EXPECT_FALSE(PlayerRunning());
  }
}

TEST_F(DemoWindowTest, AHandOverDueDuringAComputationWaitsAndTheWindowThenClosesItself) {
  Open(1);
  window->NextCmd_Click();
  host.busy = true;
  Ticks(500);
  // The last tick stopped the player; the window stays open, waiting.
  EXPECT_TRUE(window->IsLoaded());
  EXPECT_TRUE(window->HandOverWaiting());
  EXPECT_EQ(window->HandOverRetryTmr.Interval(), 1000);
  EXPECT_TRUE(UserBuildingsKept());
  window->close();  // held while the hand-over waits
  window->CloseCmd_Click();
  EXPECT_TRUE(window->IsLoaded());
  EXPECT_EQ(host.handOvers, 0);
  window->HandOverRetryTmr_Timer();  // still busy: one more wait
  EXPECT_TRUE(window->HandOverWaiting());
  EXPECT_EQ(host.handOvers, 0);

  host.busy = false;
  window->HandOverRetryTmr_Timer();
  EXPECT_EQ(host.handOvers, 1);
  EXPECT_FALSE(window->IsLoaded());
  EXPECT_FALSE(window->HandOverWaiting());
}

TEST_F(DemoWindowTest, TheScenesPutTheRightPicturesTextsAndPanelsInPlace) {
  Open(1);
  window->NextCmd_Click();
  PlayIntoScene(0);
  EXPECT_TRUE(window->TopMenuPnl->isVisible());
  EXPECT_EQ(window->TopMenuPnl->pos(), QPoint(0, 0));
  EXPECT_EQ(window->MessagePnl->Caption(), "最初に３D画像を読み込みます。");
  EXPECT_EQ(window->ResidentTimePnl->Caption(), "2");

  PlayIntoScene(1);
  EXPECT_EQ(window->PhotoPic->canvas().PixelWidth(), 788);
  EXPECT_EQ(window->VerHeightmTxt->Text(), "598");
  EXPECT_EQ(window->IncliHeightmTxt->Text(), "127");
  EXPECT_EQ(window->VerHeightTxt->Text(), "1962");
  EXPECT_EQ(window->IncliHeightTxt->Text(), "416");
  EXPECT_TRUE(window->ArrowPnl->isVisible());
  EXPECT_TRUE(window->ElpsoidPnl->isVisible());
  EXPECT_FALSE(window->TopMenuPnl->isVisible());

  PlayIntoScene(2);
  EXPECT_EQ(window->PhotoPic->width(), 785);
  EXPECT_EQ(window->PhotoPic->height(), 657);
  EXPECT_EQ(window->PhotoPic->pos(), QPoint(2 - 3, 2 - 13));  // inside BasePic's border
  EXPECT_EQ(window->IncliHeightmTxt->Text(), "102");
  EXPECT_EQ(window->IncliHeightTxt->Text(), "335");
  EXPECT_EQ(window->VerHeightTxt->Text(), "1962");
  EXPECT_EQ(window->AzimusTxt->Text(), "0");
  EXPECT_FLOAT_EQ(TheObliqueViewState().geometry.gFlatHeight, 126.9125f);
  EXPECT_TRUE(window->TopLinePen->isVisible());
  // The message panel's Left and Width follow the photograph's units, its Top stays.
  const QRectF message = GeometryInContainerUnits(window->MessagePnl);
  EXPECT_NEAR(message.left(), -250, 1);
  EXPECT_NEAR(message.width(), 470, 1);
  EXPECT_EQ(window->MessagePnl->y(), 24);
  // The pen's tip, its top-left corner, sits on the vertex just traced.
  const QRectF pen = GeometryInContainerUnits(window->TopLinePen);
  EXPECT_NEAR(pen.left(), 110, 1);
  EXPECT_NEAR(pen.top(), 4, 1);
}

TEST_F(DemoWindowTest, TracedLinesLieOnThePhotographAndTheLastSlotLeavesNoStrayLine) {
  Open(1);
  window->NextCmd_Click();
  PlayIntoScene(3);
  const Canvas& photo = window->PhotoPic->canvas();
  // The middle of roof 0's first edge, (110, 4) to (111, -62), and of roof 5's closing edge.
  EXPECT_EQ(photo.Point(110.5, -29), static_cast<int>(kDemoRoofLineColour));
  EXPECT_EQ(photo.Point(-346, -53.5), static_cast<int>(kDemoRoofLineColour));
  EXPECT_FALSE(window->TopLinePen->isVisible());
  // Nothing joins roof 5's last vertex to the stray slot 37.
  EXPECT_NE(photo.Point(-163, -6), static_cast<int>(kDemoRoofLineColour));

  PlayIntoScene(4);
  // Wall 0 runs (111, -62) down to (93, -146).
  EXPECT_EQ(window->PhotoPic->canvas().Point(102, -104), static_cast<int>(kDemoWallLineColour));
  EXPECT_FALSE(window->WallLinePen->isVisible());
}

TEST_F(DemoWindowTest, ClearingEverythingRemovesThePhotographForGoodWhileTheScenesGoOnDrawing) {
  Open(1);
  window->NextCmd_Click();
  PlayIntoScene(1);
  window->ResetDataCmd_Click();
  EXPECT_TRUE(window->PhotoPic->canvas().Picture().isNull());
  window->ClearPhotoCmd_Click();  // "画像消去" has no action here
  PlayIntoScene(3);
  const Canvas& photo = window->PhotoPic->canvas();
  EXPECT_TRUE(photo.Picture().isNull());
  EXPECT_EQ(photo.Point(110.5, -29), static_cast<int>(kDemoRoofLineColour));
  EXPECT_EQ(photo.Point(0, -300), static_cast<int>(kWhite));
  Ticks(500);
  EXPECT_EQ(host.handOvers, 1);
}

TEST_F(DemoWindowTest, TheViewRibbonsOnlySwitchTheModeRibbonsAndTheFlatOneRemovesThePhotograph) {
  Open(1);
  window->NextCmd_Click();
  PlayIntoScene(2);
  window->SlopeOrFlatRbn[1]->SetValue(kRibbonDown);
  EXPECT_TRUE(window->PhotoPic->canvas().Picture().isNull());
  EXPECT_EQ(window->PhotoPic->canvas().Point(110.5, -29), static_cast<int>(kWhite));
  EXPECT_TRUE(window->InputModeRbn[1]->isEnabled());
  for (int mode : {2, 3, 5, 6}) EXPECT_FALSE(window->InputModeRbn[mode]->isEnabled()) << mode;
  window->SlopeOrFlatRbn[0]->SetValue(kRibbonDown);
  EXPECT_TRUE(window->PhotoPic->canvas().Picture().isNull());
  EXPECT_EQ(window->PhotoPic->canvas().Point(110.5, -29), static_cast<int>(kWhite));
  EXPECT_FALSE(window->InputModeRbn[1]->isEnabled());
  for (int mode : {2, 3, 5, 6}) EXPECT_TRUE(window->InputModeRbn[mode]->isEnabled()) << mode;
  window->InputModeRbn[4]->SetValue(kRibbonDown);  // a mode ribbon does nothing here
  EXPECT_EQ(Ticks(500), 93 - 12);  // scenes 0 and 1 and the first tick of scene 2 are played
  EXPECT_EQ(host.handOvers, 1);
}

TEST_F(DemoWindowTest, ThePlanMapIgnoresTheRoofIndex) {
  Open(2);
  window->NextCmd_Click();
  PlayIntoScene(5);
  const QImage minusOne = window->PhotoPic->canvas().Image();
  window->ShowFlatLineMap(3);
  EXPECT_EQ(window->PhotoPic->canvas().Image(), minusOne);
}

TEST_F(DemoWindowTest, AWindowLoadedAgainStartsAsDesigned) {
  Open(1);
  window->NextCmd_Click();
  PlayIntoScene(3);
  window->CloseCmd_Click();
  gDemoMode = -1;
  gDemoNumber = 2;
  window->Show(&host.owner);
  EXPECT_TRUE(window->StartPnl->isVisible());
  EXPECT_EQ(window->MssagwPnl[0]->Caption(), "このデモはデモー１同様にGPS衛星の電波受信状況を");
  EXPECT_TRUE(window->PhotoPic->canvas().Picture().isNull());
  EXPECT_FALSE(window->TopLinePen->isVisible());
  EXPECT_EQ(window->Model().pEachTopAreaNumber, 0);
  EXPECT_EQ(window->Player().mDemoFinished, 0);
  EXPECT_EQ(window->VerHeightmTxt->Text(), "");
  window->NextCmd_Click();
  EXPECT_EQ(Ticks(500), 87);
  EXPECT_EQ(host.handOvers, 1);
}

}  // namespace
}  // namespace umbrane
