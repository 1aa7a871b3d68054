/*
 * Drives the picker window through its control events and checks the texts, the box geometry,
 * painted pixels, the stored settings and the writes to the header boxes. The fixture opens a
 * window at 135.5 E, 34.7 N, and DoubleClickAt replays the event sequence of a double-click.
 * Settings are checked after a plain pick, OK and Cancel, because a pick may reach them only
 * through OK. Pixels are read in degrees, on an arm of the crosshair away from its centre.
 */
#include "results/lonlatpicker/lonlat_japan_frm.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPointer>
#include <vector>

#include "core/site_model.h"
#include "platform/colors.h"
#include "platform/picture_box.h"
#include "platform/scripted_dialogs.h"
#include "platform/scroll_bar.h"
#include "platform/text_box.h"
#include "platform/units.h"

namespace umbrane {
namespace {

constexpr OleColor kCrosshairRed = Rgb(200, 0, 0);

class LonLatJapanFrmTest : public ::testing::Test {
 protected:
  void SetUp() override {
    settings_.gCurrentLatitude = 34.7F;
    settings_.gCurrentLonditude = 135.5F;
    LonLatJapanFrm::HeaderBoxes header;
    // The setters only record, as "lat " or "lon " plus the text, so the tests can check the order
    // of the writes too.
    header.SetLatDataText = [this](const QString& text) { headerWrites_.push_back("lat " + text); };
    header.SetLonDataText = [this](const QString& text) { headerWrites_.push_back("lon " + text); };
    window_ = new LonLatJapanFrm(settings_, header);
    // The tests use Picker() right after this, so Show has to bring the window through Form_Load,
    // which creates the picker, and its first activation.
    window_->Show();
  }
  void TearDown() override {
    // After OK or Cancel the window may already be gone; window_ is then null and nothing is
    // deleted twice.
    if (window_) delete window_.data();
  }

  void DoubleClickAt(float lon, float lat) {
    // A left double-click arrives as down, up, click, double-click, up.
    window_->JapanLonLatPic->MouseDown(1, 0, lon, lat);
    window_->JapanLonLatPic->MouseUp(1, 0, lon, lat);
    // The second press comes only as DblClick, so the release after it finds no drag and leaves
    // the box in place.
    window_->JapanLonLatPic->DblClick();
    window_->JapanLonLatPic->MouseUp(1, 0, lon, lat);
  }
  bool ClosedAndGone() {
    // WA_DeleteOnClose defers the deletion to the event loop, which does not run here, so the
    // pending delete is carried out by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return window_.isNull();
  }
  OleColor MapPixel(double lon, double lat) {
    return static_cast<OleColor>(window_->JapanLonLatPic->canvas().Point(lon, lat));
  }

  ScriptedDialogs dialogs_;
  ComputeSettings settings_;
  std::vector<QString> headerWrites_;
  QPointer<LonLatJapanFrm> window_;
};

TEST_F(LonLatJapanFrmTest, OpensAtZoomOneWithTheCrosshairOnTheSite) {
  EXPECT_EQ(window_->Caption(), QStringLiteral("日本の緯度経度"));
  EXPECT_EQ(window_->LonTxt->Text(), QStringLiteral("135.5"));
  EXPECT_EQ(window_->LatTxt->Text(), QStringLiteral("34.7"));
  EXPECT_DOUBLE_EQ(window_->Picker().zoom(), 1.0);
  // The map box fills the frame: 11115 x 9135 twips at its corner, the map drawn to size.
  EXPECT_EQ(window_->JapanLonLatPic->pos(), QPoint(0, 0));
  // 11115 / 15 = 741 and 9135 / 15 = 609 pixels.
  EXPECT_EQ(window_->JapanLonLatPic->size(), QSize(741, 609));
  EXPECT_EQ(window_->JapanLonLatPic->canvas().Picture().size(), QSize(741, 609));
  // One point on the vertical arm, then one on the horizontal arm.
  EXPECT_EQ(MapPixel(135.5, 40.0), kCrosshairRed);
  EXPECT_EQ(MapPixel(130.0, 34.7), kCrosshairRed);
}

TEST_F(LonLatJapanFrmTest, DoubleClickPicksIntoTheBoxesButNotYetIntoTheSite) {
  DoubleClickAt(139.7F, 35.7F);
  EXPECT_EQ(window_->LonTxt->Text(), QStringLiteral("139.7"));
  EXPECT_EQ(window_->LatTxt->Text(), QStringLiteral("35.7"));
  EXPECT_EQ(MapPixel(139.7, 30.0), kCrosshairRed);
  EXPECT_EQ(MapPixel(125.0, 35.7), kCrosshairRed);
  EXPECT_NE(MapPixel(135.5, 40.0), kCrosshairRed) << "the old crosshair is gone";
  EXPECT_FLOAT_EQ(settings_.gCurrentLonditude, 135.5F);
  EXPECT_FLOAT_EQ(settings_.gCurrentLatitude, 34.7F);
}

TEST_F(LonLatJapanFrmTest, OkStoresThePickAndWritesTheHeaderBoxesWithTheirFormats) {
  DoubleClickAt(139.7F, 35.7F);
  window_->OKCmd_Click();
  EXPECT_FLOAT_EQ(settings_.gCurrentLonditude, 139.7F);
  EXPECT_FLOAT_EQ(settings_.gCurrentLatitude, 35.7F);
  EXPECT_EQ(headerWrites_, (std::vector<QString>{"lat 35.7", "lon 139.7"}));
  EXPECT_TRUE(dialogs_.Messages().empty());
  EXPECT_TRUE(ClosedAndGone());
}

TEST_F(LonLatJapanFrmTest, OkWritesTheHeadersOwnPatternsForSmallNumbers) {
  // The latitude box of the header writes "###.0" (no digit before the point below 1), the
  // longitude box "##0.0".
  window_->LatTxt->SetText(QStringLiteral("0.46"));
  // The trailing letters show that only the leading number counts; 0.04 then rounds to 0.0.
  window_->LonTxt->SetText(QStringLiteral("0.04abc"));
  window_->OKCmd_Click();
  EXPECT_EQ(headerWrites_, (std::vector<QString>{"lat .5", "lon 0.0"}));
}

TEST_F(LonLatJapanFrmTest, OkRefusesAPositionOutsideTheHeaderRangesAndStaysOpen) {
  struct Case {
    const char* lat;
    const char* lon;
  };
  // Each case breaks one bound and keeps the other value valid: latitude above 90, longitude above
  // 180, then each below 0.
  const Case cases[] = {{"95", "139.7"}, {"35.7", "181"}, {"-1", "139.7"}, {"35.7", "-0.5"}};
  std::vector<QString> shown;
  for (const auto& c : cases) {
    window_->LatTxt->SetText(QString::fromUtf8(c.lat));
    window_->LonTxt->SetText(QString::fromUtf8(c.lon));
    window_->OKCmd_Click();
    shown.push_back(QStringLiteral("入力値が範囲外です"));  // one message for each refusal
    EXPECT_EQ(dialogs_.MessageTexts(), shown) << c.lat << " " << c.lon;
  }
  EXPECT_TRUE(headerWrites_.empty());
  EXPECT_FLOAT_EQ(settings_.gCurrentLatitude, 34.7F);
  EXPECT_FLOAT_EQ(settings_.gCurrentLonditude, 135.5F);
  // Running the deferred deletes first shows that no close was pending.
  EXPECT_FALSE(ClosedAndGone());
  EXPECT_TRUE(window_->isVisible());
}

TEST_F(LonLatJapanFrmTest, CancelAfterAPickLeavesTheSiteAndTheHeaderAlone) {
  DoubleClickAt(139.7F, 35.7F);
  window_->CancelCmd_Click();
  EXPECT_TRUE(ClosedAndGone());
  EXPECT_FLOAT_EQ(settings_.gCurrentLonditude, 135.5F);
  EXPECT_FLOAT_EQ(settings_.gCurrentLatitude, 34.7F);
  EXPECT_TRUE(headerWrites_.empty());
}

TEST_F(LonLatJapanFrmTest, ZoomGrowsTheMapAboutTheFixedPointAndKeepsTheCrosshair) {
  // Setting the value is enough: the bar's Change handler zooms the map.
  window_->MapScaleScl->SetValue(20);
  EXPECT_DOUBLE_EQ(window_->Picker().zoom(), 3.0);
  // z = 3: 3 x 11115 by 3 x 9135 twips at (-1.5 x 11115, -9135) in the frame.
  EXPECT_EQ(window_->JapanLonLatPic->size(), QSize(2223, 1827));
  // -16672.5 / 15 = -1111.5 is rounded away from zero to -1112; -9135 / 15 = -609 is exact.
  EXPECT_EQ(window_->JapanLonLatPic->pos(), QPoint(-1112, -609));
  EXPECT_EQ(window_->JapanLonLatPic->canvas().Picture().size(), QSize(2223, 1827)) << "the map is drawn anew";
  EXPECT_EQ(MapPixel(135.5, 40.0), kCrosshairRed);
  EXPECT_EQ(window_->LatTxt->Text(), QStringLiteral("34.7"));
}

TEST_F(LonLatJapanFrmTest, DragMovesTheMapSlowerThanThePointerAndLeavesTheSite) {
  const QPoint before = window_->JapanLonLatPic->pos();
  window_->JapanLonLatPic->MouseDown(1, 0, 130.0F, 40.0F);
  // The pointer travels 3 degrees, about 85 pixels across, while the box moves only 20.
  window_->JapanLonLatPic->MouseUp(1, 0, 133.0F, 37.0F);
  // 100 twips per degree at zoom 1: 300 twips = 20 pixels right and down.
  EXPECT_EQ(window_->JapanLonLatPic->pos(), before + QPoint(20, 20));
  EXPECT_EQ(window_->LonTxt->Text(), QStringLiteral("135.5"));
  // The right button does not drag.
  window_->JapanLonLatPic->MouseDown(2, 0, 130.0F, 40.0F);
  window_->JapanLonLatPic->MouseUp(2, 0, 140.0F, 30.0F);
  EXPECT_EQ(window_->JapanLonLatPic->pos(), before + QPoint(20, 20));
}

TEST_F(LonLatJapanFrmTest, AfterClearTheFirstDoubleClickOnlyRearms) {
  window_->ClearLineCmd_Click();
  EXPECT_NE(MapPixel(135.5, 40.0), kCrosshairRed);
  // This one only arms picking, so the boxes keep the old site and no crosshair is drawn.
  DoubleClickAt(139.7F, 35.7F);
  EXPECT_EQ(window_->LonTxt->Text(), QStringLiteral("135.5"));
  EXPECT_NE(MapPixel(139.7, 30.0), kCrosshairRed);
  DoubleClickAt(139.7F, 35.7F);
  EXPECT_EQ(window_->LonTxt->Text(), QStringLiteral("139.7"));
  EXPECT_EQ(MapPixel(139.7, 30.0), kCrosshairRed);
}

}  // namespace
}  // namespace umbrane
