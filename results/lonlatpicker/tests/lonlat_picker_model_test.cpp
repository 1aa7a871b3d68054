/*
 * Checks the picker's geometry and its reaction to events without opening a window. The first
 * group calls the free functions with plain numbers; the second uses a fixture whose model is
 * already activated at 135 E, 34.7 N. The event tests look at both the PickerUpdate returned to
 * the window and the state kept in the model. Positions are given as longitude first, then
 * latitude.
 */
#include "results/lonlatpicker/lonlat_picker_model.h"

#include <gtest/gtest.h>

namespace umbrane::lonlat {
namespace {

// The window's frame in twips; the test has its own copy, so a change there does not reach these
// checks.
constexpr double kFrameWidth = 11115.0;
constexpr double kFrameHeight = 9135.0;
constexpr GeoPoint kTokyo{139.7, 35.7};

void ExpectBox(const MapBox& box, double left, double top, double width, double height) {
  EXPECT_NEAR(box.left, left, 1e-6);
  EXPECT_NEAR(box.top, top, 1e-6);
  EXPECT_NEAR(box.width, width, 1e-6);
  EXPECT_NEAR(box.height, height, 1e-6);
}

TEST(LonLatPickerArithmetic, ZoomKeepsTheSameMapPointInPlace) {
  struct Case {
    int slider;
    double zoom;
  };
  const Case cases[] = {{0, 1.0}, {5, 1.5}, {10, 2.0}, {20, 3.0}};
  for (const auto& c : cases) {
    EXPECT_NEAR(ZoomFactor(c.slider), c.zoom, 1e-12);
    const MapBox box = ZoomedMapBox(c.zoom, kFrameWidth, kFrameHeight);
    // 141.5 E, 35 N lies at 0.75 of the base width and half its height at every zoom.
    double x = 0.0;
    double y = 0.0;
    // The point's place inside the box plus the box's offset gives its place in the frame; at zoom
    // 2 that is -8336.25 + 16672.5 = 8336.25.
    GeoToBoxPoint({141.5, 35.0}, box.width, box.height, x, y);
    EXPECT_NEAR(box.left + x, 0.75 * kFrameWidth, 1e-6) << "slider " << c.slider;
    EXPECT_NEAR(box.top + y, 0.5 * kFrameHeight, 1e-6) << "slider " << c.slider;
  }
  // At zoom 3 the left is -0.75 * 2 = -1.5 widths and the top -0.5 * 2 = -1 height.
  ExpectBox(ZoomedMapBox(3.0, kFrameWidth, kFrameHeight), -1.5 * kFrameWidth, -kFrameHeight, 3 * kFrameWidth,
            3 * kFrameHeight);
}

TEST(LonLatPickerArithmetic, BoxPointsMapLinearlyToDegrees) {
  // A box of 780 x 660 gives 30 units per degree both ways (780 / 26 and 660 / 22).
  const GeoPoint topLeft = BoxPointToGeo(0.0, 0.0, 780.0, 660.0);
  EXPECT_DOUBLE_EQ(topLeft.longitude, 122.0);
  EXPECT_DOUBLE_EQ(topLeft.latitude, 46.0);
  const GeoPoint bottomRight = BoxPointToGeo(780.0, 660.0, 780.0, 660.0);
  EXPECT_DOUBLE_EQ(bottomRight.longitude, 148.0);
  EXPECT_DOUBLE_EQ(bottomRight.latitude, 24.0);
  double x = 0.0;
  double y = 0.0;
  GeoToBoxPoint(kTokyo, 780.0, 660.0, x, y);
  // There and back must return the start, so the two functions have to change together.
  const GeoPoint back = BoxPointToGeo(x, y, 780.0, 660.0);
  EXPECT_NEAR(back.longitude, kTokyo.longitude, 1e-9);
  EXPECT_NEAR(back.latitude, kTokyo.latitude, 1e-9);
}

TEST(LonLatPickerArithmetic, StorablePositionsAreTheHeaderRanges) {
  struct Case {
    GeoPoint at;
    bool storable;
  };
  // The accepted cases sit on the bounds 0, 180 and 90 as well as inside; the refused ones each
  // break a single bound.
  const Case cases[] = {{{139.7, 35.7}, true}, {{0.0, 0.0}, true},    {{180.0, 90.0}, true},
                        {{139.7, 95.0}, false}, {{181.0, 35.0}, false}, {{139.7, -0.1}, false},
                        {{-1.0, 35.0}, false}};
  for (const auto& c : cases) {
    EXPECT_EQ(IsStorablePosition(c.at), c.storable) << c.at.longitude << " E " << c.at.latitude << " N";
  }
}

class LonLatPickerModelTest : public ::testing::Test {
 protected:
  // Activation supplies the frame size; until then it is 0 x 0 and SetZoom would give a box
  // without size.
  LonLatPickerModelTest() : model_({135.0, 34.7}) { model_.FirstActivate(kFrameWidth, kFrameHeight); }
  LonLatPickerModel model_;
};

TEST_F(LonLatPickerModelTest, OpensAtZoomOneWithTheCrosshairOnTheSite) {
  // A second model is needed because the fixture drops the update that its own activation returns.
  LonLatPickerModel fresh({135.0, 34.7});
  const PickerUpdate update = fresh.FirstActivate(kFrameWidth, kFrameHeight);
  EXPECT_TRUE(update.redraw);
  EXPECT_TRUE(update.rewriteTexts);
  EXPECT_TRUE(fresh.CrosshairShown());
  EXPECT_TRUE(fresh.PickArmed());
  EXPECT_DOUBLE_EQ(fresh.zoom(), 1.0);
  ExpectBox(fresh.box(), 0.0, 0.0, kFrameWidth, kFrameHeight);
  EXPECT_DOUBLE_EQ(fresh.PendingSite().longitude, 135.0);
}

TEST_F(LonLatPickerModelTest, DragMovesTheMapByZoomTimesHundredTwipsPerDegree) {
  model_.SetZoom(10);
  const MapBox before = model_.box();
  model_.Press({130.0, 40.0});
  EXPECT_TRUE(model_.dragging());
  // At zoom 2, 2 degrees east give 2 * 100 * 2 = 400 twips right, and 1 degree south gives 200
  // twips down.
  const PickerUpdate update = model_.Release({132.0, 39.0});
  EXPECT_TRUE(update.rewriteTexts) << "armed: the crosshair and the texts come back from the site";
  ExpectBox(model_.box(), before.left + 400.0, before.top + 200.0, before.width, before.height);
  EXPECT_FALSE(model_.dragging());
  EXPECT_DOUBLE_EQ(model_.PendingSite().longitude, 135.0) << "a drag leaves the site";

  // A release without a press (the last release of a double-click) does nothing.
  const PickerUpdate stray = model_.Release({140.0, 30.0});
  EXPECT_FALSE(stray.redraw);
  ExpectBox(model_.box(), before.left + 400.0, before.top + 200.0, before.width, before.height);

  // The slider value is the same as before: the box is computed from the zoom and the frame alone.
  model_.SetZoom(10);
  // Zooming again drops the pan.
  ExpectBox(model_.box(), before.left, before.top, before.width, before.height);
}

TEST_F(LonLatPickerModelTest, DoubleClickPicksAtItsFirstPress) {
  model_.Press(kTokyo);
  // Press and release at one point pan by zero; the recorded press is what DoubleClick picks.
  model_.Release(kTokyo);
  const PickerUpdate update = model_.DoubleClick();
  EXPECT_TRUE(update.redraw);
  EXPECT_TRUE(update.rewriteTexts);
  EXPECT_DOUBLE_EQ(model_.PendingSite().longitude, kTokyo.longitude);
  EXPECT_DOUBLE_EQ(model_.PendingSite().latitude, kTokyo.latitude);
}

TEST_F(LonLatPickerModelTest, AfterClearTheFirstDoubleClickOnlyRearms) {
  model_.Clear();
  EXPECT_FALSE(model_.CrosshairShown());

  // Panning and zooming do not bring the crosshair back while disarmed.
  model_.Press({130.0, 40.0});
  EXPECT_FALSE(model_.Release({131.0, 40.0}).rewriteTexts);
  model_.SetZoom(3);
  EXPECT_FALSE(model_.CrosshairShown());

  model_.Press(kTokyo);
  model_.Release(kTokyo);
  const PickerUpdate rearm = model_.DoubleClick();
  EXPECT_FALSE(rearm.redraw);
  EXPECT_TRUE(model_.PickArmed());
  EXPECT_FALSE(model_.CrosshairShown());
  EXPECT_DOUBLE_EQ(model_.PendingSite().longitude, 135.0) << "nothing picked";

  // Picking is armed now, so the same sequence picks.
  model_.Press(kTokyo);
  model_.Release(kTokyo);
  EXPECT_TRUE(model_.DoubleClick().redraw);
  EXPECT_DOUBLE_EQ(model_.PendingSite().longitude, kTokyo.longitude);
  EXPECT_TRUE(model_.CrosshairShown());
}

TEST_F(LonLatPickerModelTest, ZoomWhileArmedRedrawsTheCrosshairWithoutRewritingTexts) {
  const PickerUpdate update = model_.SetZoom(20);
  EXPECT_TRUE(update.redraw);
  // Numbers typed into the boxes must survive a zoom.
  EXPECT_FALSE(update.rewriteTexts);
  EXPECT_TRUE(model_.CrosshairShown());
  EXPECT_DOUBLE_EQ(model_.zoom(), 3.0);
}

}  // namespace
}  // namespace umbrane::lonlat
