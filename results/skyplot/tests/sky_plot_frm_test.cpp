#include "results/skyplot/sky_plot_frm.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPointer>
#include <cmath>
#include <memory>

#include "core/site_model.h"
#include "platform/colors.h"
#include "platform/command_button.h"
#include "platform/container_units.h"
#include "platform/image_control.h"
#include "platform/label.h"
#include "platform/picture_box.h"
#include "platform/scroll_bar.h"
#include "platform/ss_panel.h"
#include "platform/timer.h"

namespace umbrane {
namespace {

// A day with the sun rising due east at step 72, due south at 60 degrees at step 144 and
// setting due west at step 216; a building 30 degrees high from direction 200 to 300.
std::unique_ptr<SiteModel> MakeKnownSite() {
  auto model = std::make_unique<SiteModel>();
  for (int d = 200; d <= 300; ++d) model->grids.gHorizonProfile.Set(d, 30.0F);
  for (int step = 72; step <= 216; ++step) {
    const double t = (step - 72) / 144.0;
    model->sun.gSunElevation.Set(step, static_cast<float>(60.0 * std::sin(t * 3.14159265358979)));
    model->sun.gSunAzimuth.Set(step, static_cast<float>(180.0 * t));
  }
  model->settings.gElevationMask = 10.0F;
  return model;
}

OleColor ChartPixel(SkyPlotFrm& window, double x, double y) {
  return static_cast<OleColor>(window.SroundingSkyPic->canvas().Point(x, y));
}

class SkyPlotFrmTest : public ::testing::Test {
 protected:
  void Open(bool demo) {
    demoRunning_ = demo;
    SkyPlotFrm::DemoLink link;
    link.IsDemoRunning = [this] { return demoRunning_; };
    link.RestartMainDemoTimer = [this] { ++restarts_; };
    window_ = new SkyPlotFrm(*model_, link);
    window_->Show();  // loads, shows and raises the first activation, which draws
  }
  void TearDown() override {
    if (window_) delete window_.data();
  }
  void CloseAndSettle() {
    window_->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  std::unique_ptr<SiteModel> model_ = MakeKnownSite();
  QPointer<SkyPlotFrm> window_;
  bool demoRunning_ = false;
  int restarts_ = 0;
};

TEST_F(SkyPlotFrmTest, OpensWithBothPlotsDrawnNoTimeAndNoSun) {
  Open(false);
  EXPECT_EQ(window_->windowTitle(), QStringLiteral("ポイント日照予測"));
  EXPECT_TRUE(window_->CurrentTimtLbl->Caption().isEmpty());
  EXPECT_FALSE(window_->SunImg->isVisible());
  EXPECT_FALSE(window_->BackSunImg->isVisible());
  EXPECT_FALSE(window_->OnDemoPnl->isVisible());
  EXPECT_EQ(window_->TimeScl->Value(), 48);
  // The bar of 11:40 is sunlit yellow; the sky plot shows the horizon ring due north.
  EXPECT_EQ(ChartPixel(*window_, 115.0 - 0.875, 45.0), Rgb(255, 255, 0));
  EXPECT_EQ(static_cast<OleColor>(window_->SkyPlotPic->canvas().Point(0.0, 90.0)), Rgb(200, 0, 0));
}

// Design places in twips (15 to the pixel); the legends inside the sky plot are measured
// from the box's inner corner, inside its border, like the sun pictures the slider places.
TEST_F(SkyPlotFrmTest, ControlsSitAtTheirDesignPlaces) {
  Open(false);
  const QPoint inside = window_->SkyPlotPic->CanvasOrigin();
  struct Place {
    const char* name;
    QWidget* control;
    QPoint offset;
    int left, top, width, height;  // twips; width 0: the label's own size
  };
  const Place places[] = {
      {"SkyPlotPic", window_->SkyPlotPic, {}, 60, 0, 5655, 5295},
      {"Image1", window_->Image1, inside, 60, 4500, 255, 270},
      {"Label2", window_->Label2, inside, 420, 4560, 0, 0},
      {"Image2", window_->Image2, inside, 60, 4860, 255, 270},
      {"Label3", window_->Label3, inside, 420, 4920, 0, 0},
      {"SroundingSkyPic", window_->SroundingSkyPic, {}, 5700, 0, 8835, 3855},
      {"CurrentTimtHdLbl", window_->CurrentTimtHdLbl, {}, 5760, 4020, 1155, 315},
      {"CurrentTimtLbl", window_->CurrentTimtLbl, {}, 7020, 4020, 1035, 315},
      {"TimeScl", window_->TimeScl, {}, 8220, 4020, 5955, 255},
      {"Label1", window_->Label1, {}, 10260, 4380, 0, 0},
      {"OnDemoPnl", window_->OnDemoPnl, {}, 5940, 4740, 1995, 555},
      {"ResidentTimePnl", window_->ResidentTimePnl, {}, 8700, 4740, 615, 615},
      {"CloseCmd", window_->CloseCmd, {}, 12480, 4740, 1335, 375},
  };
  for (const Place& place : places) {
    SCOPED_TRACE(place.name);
    const QRect at = place.control->geometry();
    EXPECT_EQ(at.topLeft(), QPoint(place.left / 15, place.top / 15) + place.offset);
    if (place.width > 0) {
      EXPECT_EQ(at.size(), QSize(place.width / 15, place.height / 15));
    }
  }
}

TEST_F(SkyPlotFrmTest, SliderMovesTheXorCursorAndErasesTheOldOne) {
  Open(false);
  const QImage untouched = window_->SroundingSkyPic->canvas().Image().copy();
  const double firstX = 1.25 * (100 - 48);
  const double secondX = 1.25 * (130 - 48);

  window_->TimeScl->SetValue(100);
  EXPECT_EQ(window_->CurrentTimtLbl->Caption(), QStringLiteral("08:20"));
  EXPECT_EQ(ChartPixel(*window_, firstX, 70.0), Rgb(255, 0, 0)) << "cyan XOR white";

  window_->TimeScl->SetValue(130);
  EXPECT_EQ(window_->CurrentTimtLbl->Caption(), QStringLiteral("10:50"));
  EXPECT_EQ(ChartPixel(*window_, firstX, 70.0), kWhite) << "the old cursor is erased";
  EXPECT_EQ(ChartPixel(*window_, secondX, 70.0), Rgb(255, 0, 0));

  // A redraw leaves no cursor and no sun, and the slider keeps its value.
  window_->ShowPointSunLight();
  EXPECT_EQ(window_->SroundingSkyPic->canvas().Image(), untouched);
  EXPECT_FALSE(window_->SunImg->isVisible());
  EXPECT_EQ(window_->TimeScl->Value(), 130);
  // The next slider change draws without erasing anything first.
  window_->TimeScl->SetValue(100);
  EXPECT_EQ(ChartPixel(*window_, firstX, 70.0), Rgb(255, 0, 0));
  EXPECT_EQ(ChartPixel(*window_, secondX, 70.0), kWhite);
}

TEST_F(SkyPlotFrmTest, SliderPlacesTheSunPictureByTheObstacleAndMaskTests) {
  Open(false);
  // Noon: due south at 60 degrees, over the 30-degree building.
  window_->TimeScl->SetValue(144);
  EXPECT_TRUE(window_->SunImg->isVisible());
  EXPECT_FALSE(window_->BackSunImg->isVisible());
  const QRectF at = GeometryInContainerUnits(window_->SunImg);
  EXPECT_NEAR(at.left(), -4.0, 1.0);
  EXPECT_NEAR(at.top(), -30.0 + 4.0, 1.0);

  // Step 200: azimuth 160 against direction 200, 20.5 degrees below the 30-degree top.
  window_->TimeScl->SetValue(200);
  EXPECT_FALSE(window_->SunImg->isVisible());
  EXPECT_TRUE(window_->BackSunImg->isVisible());

  // Step 76: about 5 degrees up in the open east, at or below the 10-degree mask.
  window_->TimeScl->SetValue(76);
  EXPECT_FALSE(window_->SunImg->isVisible());
  EXPECT_FALSE(window_->BackSunImg->isVisible());
}

TEST_F(SkyPlotFrmTest, DemoSweepsTheSliderCountsDownAndClosesHandingBackToTheMainWindow) {
  Open(true);
  EXPECT_TRUE(window_->OnDemoPnl->isVisible());
  EXPECT_TRUE(window_->ResidentTimePnl->isVisible());
  EXPECT_EQ(window_->ResidentTimePnl->Caption(), QStringLiteral("20"));
  EXPECT_EQ(window_->ShiftTmr->Interval(), 100);
  EXPECT_EQ(window_->DemoTmr->Interval(), 1000);

  for (int tick = 0; tick < 192; ++tick) window_->ShiftTmr_Timer();
  EXPECT_EQ(window_->TimeScl->Value(), 240);
  EXPECT_EQ(window_->CurrentTimtLbl->Caption(), QStringLiteral("20:00"));
  EXPECT_EQ(window_->ShiftTmr->Interval(), 0);

  for (int tick = 0; tick < 20; ++tick) window_->DemoTmr_Timer();
  EXPECT_EQ(window_->ResidentTimePnl->Caption(), QStringLiteral("0"));
  EXPECT_TRUE(window_->isVisible());
  EXPECT_EQ(restarts_, 0);

  window_->DemoTmr_Timer();  // the 21st tick closes
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(window_.isNull()) << "the window is discarded on close";
  EXPECT_EQ(restarts_, 1);
}

TEST_F(SkyPlotFrmTest, ClosingByHandDuringTheDemoStillHandsBack) {
  Open(true);
  window_->ShiftTmr_Timer();
  window_->DemoTmr_Timer();
  CloseAndSettle();
  EXPECT_TRUE(window_.isNull());
  EXPECT_EQ(restarts_, 1);
}

TEST_F(SkyPlotFrmTest, ClosingOutsideTheDemoLeavesTheMainWindowsTimerAlone) {
  Open(false);
  window_->CloseCmd_Click();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(window_.isNull());
  EXPECT_EQ(restarts_, 0);
}

}  // namespace
}  // namespace umbrane
