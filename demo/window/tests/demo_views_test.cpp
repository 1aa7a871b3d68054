// The demo window's views drawn on an offscreen canvas of the photograph's size, in photo
// units: captions, traced lines, the plan map's footprints and labels, the fixed bar and the
// north arrow, read back as pixels.

#include "demo/window/demo_views.h"

#include <gtest/gtest.h>

#include <QRect>

#include "demo/model/canned_line_data.h"
#include "demo/model/scripted_steps.h"
#include "platform/canvas.h"

namespace umbrane {
namespace {

constexpr OleColor kBackground = kWhite;

class DemoViewsTest : public ::testing::Test {
 protected:
  DemoViewsTest() : canvas(788, 678, kBackground) {
    canvas.Scale(-394, 339, 788, -678);
    canvas.SetDrawWidth(2);
  }

  int At(double x, double y) const { return canvas.Point(x, y); }
  // Pixels of the colour within the user rectangle (x1..x2, y1..y2, y up).
  int CountIn(double x1, double y1, double x2, double y2, OleColor colour) const {
    int count = 0;
    const QRect inside = canvas.Image().rect();
    for (int px = canvas.Scaling().ToDeviceX(x1); px <= canvas.Scaling().ToDeviceX(x2); ++px) {
      for (int py = canvas.Scaling().ToDeviceY(y2); py <= canvas.Scaling().ToDeviceY(y1); ++py) {
        if (!inside.contains(px, py)) continue;
        const QRgb rgb = canvas.Image().pixel(px, py);
        count += Rgb(qRed(rgb), qGreen(rgb), qBlue(rgb)) == colour;
      }
    }
    return count;
  }
  int CountAll(OleColor colour) const { return CountIn(-394, -339, 393, 338, colour); }

  // A closed 10 m square with corners (0,0), (10,0), (10,10), (0,10), five stored points.
  void AddSquare(int roof, int start, float height) {
    const float xs[] = {0, 10, 10, 0, 0};
    const float ys[] = {0, 0, 10, 10, 0};
    for (int i = 0; i < 5; ++i) {
      model.pFlatTopAreaX.Set(start + i, xs[i]);
      model.pFlatTopAreaY.Set(start + i, ys[i]);
      model.pTopAreaX.Set(start + i, xs[i] * 10);
      model.pTopAreaY.Set(start + i, ys[i] * 10);
    }
    model.pEachTopAreaStartNum.Set(roof, static_cast<std::int16_t>(start));
    model.pEachTopAreaPointNum.Set(roof, 5);
    model.pFlatTopHeight.Set(roof, height);
    model.pEachTopAreaNumber = static_cast<std::int16_t>(roof + 1);
    model.pTopAreaPointTotalNumber = static_cast<std::int16_t>(start + 5);
  }

  Canvas canvas;
  DemoLineModel model;
};

constexpr OleColor kCaption = 0x808080;
constexpr OleColor kRoof = kDemoRoofLineColour;
constexpr OleColor kWall = kDemoWallLineColour;
constexpr OleColor kBar = 0xC80000;
constexpr OleColor kBarText = 0xC00000;
constexpr OleColor kNorth = 0x00B000;

TEST_F(DemoViewsTest, WithoutRoofsTheSlopeViewShowsOnlyItsCaption) {
  canvas.Line(-100, 0, 100, 0, kRoof);  // an earlier drawing the view clears
  DrawDemoSlopeLinesPlain(canvas, model);
  EXPECT_GT(CountIn(250, 290, 393, 320, kCaption), 20);  // "傾斜図表示", top-left at (250, 320)
  EXPECT_EQ(CountIn(-394, -339, 249, 338, kCaption), 0);
  EXPECT_EQ(CountAll(kRoof), 0);
  EXPECT_EQ(CountAll(kWall), 0);
}

TEST_F(DemoViewsTest, ThePlanMapShowsCaptionFixedBarTicksFiftyMetresArrowAndNorth) {
  ShowDemoFlatLineMap(canvas, model);
  EXPECT_GT(CountIn(250, 290, 393, 320, kCaption), 20);
  // The bar runs (-340, -310) to (-140, -310), with six ticks 10 units up, 40 apart.
  for (int x = -330; x <= -150; x += 20) EXPECT_EQ(At(x, -310), static_cast<int>(kBar)) << x;
  for (int i = 0; i <= 5; ++i) EXPECT_EQ(At(-340 + 40 * i, -304), static_cast<int>(kBar)) << "tick " << i;
  EXPECT_NE(At(-320, -304), static_cast<int>(kBar));
  EXPECT_EQ(At(-130, -310), static_cast<int>(kBackground));
  EXPECT_GT(CountIn(-270, -300, -220, -280, kBarText), 10);  // "50m" below (-270, -280)
  // The arrow: shaft, both sides of the head, the cross bar, and "N" above the tip.
  EXPECT_EQ(At(-330, 220), static_cast<int>(kNorth));
  EXPECT_EQ(At(-335, 270), static_cast<int>(kNorth));
  EXPECT_EQ(At(-325, 270), static_cast<int>(kNorth));
  EXPECT_EQ(At(-355, 230), static_cast<int>(kNorth));
  EXPECT_EQ(At(-305, 230), static_cast<int>(kNorth));
  EXPECT_GT(CountIn(-335, 282, -320, 300, kNorth), 5);
  EXPECT_EQ(CountAll(kRoof), 0);
}

// The map sets the labels' 14-point font before its first roof; "50m" takes it whether or
// not a roof was labelled, never the caption's 16 points.
TEST_F(DemoViewsTest, TheBarsTextHasTheLabelsSizeWithOrWithoutRoofs) {
  ShowDemoFlatLineMap(canvas, model);
  const int withoutRoofs = CountIn(-280, -320, -180, -270, kBarText);
  AddSquare(0, 0, 10);
  model.pFlatMapRate = 4;
  ShowDemoFlatLineMap(canvas, model);
  const int withARoof = CountIn(-280, -320, -180, -270, kBarText);
  EXPECT_GT(withARoof, 10);
  EXPECT_EQ(withoutRoofs, withARoof);
}

TEST_F(DemoViewsTest, ASquaresLabelSitsAtTheMeanOfItsFiveStoredPointsNotItsCentre) {
  AddSquare(0, 0, 26.3f);
  model.pFlatMapRate = 4;
  DrawDemoFlatMap(canvas, model);
  // Four edges of the 40-unit square (the label covers the middle of the lower one).
  EXPECT_EQ(At(6, 0), static_cast<int>(kRoof));
  EXPECT_EQ(At(40, 20), static_cast<int>(kRoof));
  EXPECT_EQ(At(20, 40), static_cast<int>(kRoof));
  EXPECT_EQ(At(0, 20), static_cast<int>(kRoof));
  // The label's text hangs below and to the right of (16, 16): none of it above or left.
  const int labelPixels = CountIn(1, -30, 60, 38, kCaption);
  EXPECT_GT(labelPixels, 10);
  EXPECT_EQ(CountIn(1, 17, 38, 38, kCaption), 0);
  EXPECT_EQ(CountIn(1, -30, 14, 38, kCaption), 0);
  EXPECT_GT(CountIn(16, -10, 30, 16, kCaption), 0);
}

TEST_F(DemoViewsTest, AtHalfTheRateFootprintsShrinkWhileTheBarStays) {
  AddSquare(0, 0, 10);
  model.pFlatMapRate = 2;
  ShowDemoFlatLineMap(canvas, model);
  EXPECT_EQ(At(10, 0), static_cast<int>(kRoof));
  EXPECT_EQ(At(20, 10), static_cast<int>(kRoof));
  EXPECT_NE(At(40, 20), static_cast<int>(kRoof));
  EXPECT_EQ(At(-150, -310), static_cast<int>(kBar));
}

TEST_F(DemoViewsTest, ARoofOfOnePointDrawsNoEdgeAndARoofOfNoneNoLabel) {
  model.pFlatTopAreaX.Set(0, 20);
  model.pFlatTopAreaY.Set(0, -20);
  model.pEachTopAreaStartNum.Set(0, 0);
  model.pEachTopAreaPointNum.Set(0, 1);
  model.pEachTopAreaStartNum.Set(1, 1);
  model.pEachTopAreaPointNum.Set(1, 0);
  model.pEachTopAreaNumber = 2;
  model.pFlatMapRate = 4;
  DrawDemoFlatMap(canvas, model);
  EXPECT_EQ(CountAll(kRoof), 0);
  EXPECT_GT(CountIn(80, -110, 130, -80, kCaption), 5);  // label below (80, -80)
  EXPECT_EQ(CountIn(-394, -339, 79, 280, kCaption), 0);
}

TEST_F(DemoViewsTest, SoFarShowsOnlyTheWallsOfTheRoofsCountedPlainShowsThemAll) {
  AddSquare(0, 0, 10);
  AddSquare(1, 5, 10);
  AddSquare(2, 10, 10);
  model.pEachTopAreaNumber = 2;
  const float tops[][2] = {{-300, 100}, {-200, 100}, {-100, 100}};
  for (int i = 0; i < 3; ++i) {
    model.pFirstWallEdgeX.Set(i, tops[i][0]);
    model.pFirstWallEdgeY.Set(i, tops[i][1]);
    model.pSecondWallEdgeX.Set(i, tops[i][0]);
    model.pSecondWallEdgeY.Set(i, 0);
    model.pWallEdgefotEachTopArea.Set(i, static_cast<std::int16_t>(i));
  }
  model.pWallEdgeNumber = 3;

  DrawDemoSlopeLinesSoFar(canvas, model);
  EXPECT_EQ(At(-300, 50), static_cast<int>(kWall));
  EXPECT_EQ(At(-200, 50), static_cast<int>(kWall));
  EXPECT_EQ(At(-100, 50), static_cast<int>(kBackground));
  EXPECT_EQ(At(50, 0), static_cast<int>(kRoof));

  DrawDemoSlopeLinesPlain(canvas, model);
  EXPECT_EQ(At(-100, 50), static_cast<int>(kWall));
}

TEST_F(DemoViewsTest, RemovingThePhotographLeavesTheBareSurfaceAndTheMapKeepsAPhotograph) {
  QImage photo(788, 678, QImage::Format_RGB32);
  photo.fill(QColor(90, 90, 90));
  canvas.SetPicture(photo);
  DrawDemoFlatMap(canvas, model);
  EXPECT_EQ(At(0, 0), static_cast<int>(Rgb(90, 90, 90)));
  ClearDemoPhotoAndShowLines(canvas, model);
  EXPECT_EQ(At(0, 0), static_cast<int>(kBackground));
  EXPECT_TRUE(canvas.Picture().isNull());
}

TEST(DemoHeightLabels, WholeMetresHalvesAwayFromZero) {
  const struct {
    float height;
    const char* label;
  } cases[] = {{26.3f, "26m"}, {0.0f, "0m"}, {16.5f, "17m"}, {17.5f, "18m"}, {27.2f, "27m"}};
  for (const auto& c : cases) EXPECT_EQ(DemoHeightLabel(c.height), c.label) << c.height;
}

}  // namespace
}  // namespace umbrane
