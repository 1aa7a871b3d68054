#include "results/skyplot/sky_plot_layers.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "platform/canvas.h"
#include "platform/colors.h"

namespace umbrane::skyplot {
namespace {

// The inner pixel sizes of the window's two boxes.
constexpr int kSkyWidth = 373;
constexpr int kSkyHeight = 349;
constexpr int kChartWidth = 585;
constexpr int kChartHeight = 253;

constexpr OleColor kSunlitBar = Rgb(255, 255, 0);
constexpr OleColor kShadedBar = Rgb(0, 0, 200);
constexpr OleColor kMaskBand = Rgb(200, 200, 200);

// A known scene: one building standing 30 degrees high from west-south-west to south-east
// (directions 200..300), the sun crossing the south through it in the middle of the day.
struct KnownScene {
  std::array<float, 301> elevation{};
  std::array<float, 301> azimuth{};
  std::array<float, 401> profile{};
  float mask = 10.0F;

  KnownScene() {
    for (int d = 200; d <= 300; ++d) profile[static_cast<std::size_t>(d)] = 30.0F;
    // Sunrise at step 72 (06:00) due east, noon at step 144 due south at 60 degrees.
    for (int step = 72; step <= 216; ++step) {
      const double t = (step - 72) / 144.0;  // 0 .. 1 over the day
      elevation[static_cast<std::size_t>(step)] = static_cast<float>(60.0 * std::sin(t * 3.14159265358979));
      azimuth[static_cast<std::size_t>(step)] = static_cast<float>(180.0 * t);
    }
  }
  SkyPlotInputs Inputs() const { return {{elevation, azimuth}, profile, mask}; }
};

Canvas MakeSkyCanvas() {
  Canvas sky(kSkyWidth, kSkyHeight, kWhite);
  SetSkyPlotScale(sky);
  return sky;
}

Canvas MakeChartCanvas() {
  Canvas chart(kChartWidth, kChartHeight, kWhite);
  SetChartScale(chart);
  return chart;
}

// The middle of a step's bar at a given height.
OleColor BarColourAt(const Canvas& chart, int step, double y) {
  const double x = ChartX(step) - 0.875;
  return static_cast<OleColor>(chart.Point(x, y));
}

TEST(SkyPlotLayers, ChartBarsAreYellowWhenSunlitAndBlueWhenShadedUnderTheGreyMask) {
  const KnownScene scene;
  Canvas chart = MakeChartCanvas();
  PaintElevationBars(chart, scene.Inputs());

  // Morning: the sun stands east, nothing in the way.
  EXPECT_EQ(BarColourAt(chart, 96, 20.0), kSunlitBar);
  // Noon: due south at 60 degrees, above the 30-degree building.
  EXPECT_EQ(BarColourAt(chart, 144, 45.0), kSunlitBar);
  // Late afternoon at step 200: azimuth 160 stands against direction 200, behind the
  // building, at about 20.5 degrees below its 30-degree top.
  ASSERT_LT(scene.elevation[200], 30.0F);
  EXPECT_EQ(BarColourAt(chart, 200, 15.0), kShadedBar);
  // Inside the mask band every bar is grey.
  EXPECT_EQ(BarColourAt(chart, 96, 5.0), kMaskBand);
  EXPECT_EQ(BarColourAt(chart, 200, 5.0), kMaskBand);
  // Before sunrise no bar: white above the mask band.
  EXPECT_EQ(BarColourAt(chart, 60, 20.0), kWhite);
  // The legend boxes.
  EXPECT_EQ(static_cast<OleColor>(chart.Point(37.0, 84.5)), kSunlitBar);
  EXPECT_EQ(static_cast<OleColor>(chart.Point(80.0, 84.5)), kShadedBar);
}

TEST(SkyPlotLayers, SunTrackCirclesSitAtTheSunOfEachStep) {
  const KnownScene scene;
  Canvas sky = MakeSkyCanvas();
  PaintSunTrack(sky, scene.Inputs());
  const OleColor pink = Rgb(255, 150, 150);

  // Noon, due south at 60 degrees: 30 units below the zenith. The circle of radius 0.5
  // units is about one pixel round its centre; look at the pixel ring round the point.
  const PlotPoint noon = SunTrackPoint(scene.elevation[144], scene.azimuth[144]);
  EXPECT_NEAR(noon.y, -30.0, 1e-4);
  bool found = false;
  const int cx = sky.Scaling().ToDeviceX(noon.x);
  const int cy = sky.Scaling().ToDeviceY(noon.y);
  for (int dy = -1; dy <= 1; ++dy) {
    for (int dx = -1; dx <= 1; ++dx) {
      found = found || FromQRgb(sky.Image().pixel(cx + dx, cy + dy)) == pink;
    }
  }
  EXPECT_TRUE(found) << "no track circle near the noon sun";
  // Nothing for the night: the north (where the sun never is) stays white.
  EXPECT_EQ(static_cast<OleColor>(sky.Point(0.0, 45.0)), kWhite);
}

TEST(SkyPlotLayers, ObstacleRingFollowsTheProfileAndLabelsTheBuilding) {
  const KnownScene scene;
  Canvas sky = MakeSkyCanvas();
  PaintObstacleHorizon(sky, scene.profile);
  const OleColor red = Rgb(200, 0, 0);

  // Open sky to the north: the ring lies on the horizon circle.
  EXPECT_EQ(static_cast<OleColor>(sky.Point(0.0, 90.0)), red);
  // The building to the south: the ring comes in to radius 60.
  EXPECT_EQ(static_cast<OleColor>(sky.Point(0.0, -60.0)), red);
  EXPECT_EQ(static_cast<OleColor>(sky.Point(0.0, -90.0)), kWhite);

  Canvas emptySky = MakeSkyCanvas();
  const std::array<float, 401> noBuildings{};
  emptySky.SetFontSize(12.0);
  emptySky.SetFontBold(true);
  PaintObstacleHorizon(emptySky, noBuildings);
  // Without buildings the ring is the horizon and no label is printed anywhere.
  EXPECT_EQ(static_cast<OleColor>(emptySky.Point(0.0, -90.0)), red);
  const OleColor label = 0x6060B0;
  int labelPixels = 0;
  for (int y = 0; y < emptySky.PixelHeight(); ++y) {
    for (int x = 0; x < emptySky.PixelWidth(); ++x) {
      if (FromQRgb(emptySky.Image().pixel(x, y)) == label) ++labelPixels;
    }
  }
  EXPECT_EQ(labelPixels, 0);
}

TEST(SkyPlotLayers, MaskCircleHasRadiusNinetyLessTheMask) {
  Canvas sky = MakeSkyCanvas();
  PaintMaskCircle(sky, 10.0F);
  const OleColor olive = Rgb(150, 150, 0);
  EXPECT_EQ(static_cast<OleColor>(sky.Point(80.0, 0.0)), olive);
  EXPECT_EQ(static_cast<OleColor>(sky.Point(0.0, -80.0)), olive);
  EXPECT_EQ(static_cast<OleColor>(sky.Point(0.0, 0.0)), kWhite);
}

TEST(SkyPlotLayers, TimeCursorIsErasedByDrawingItAgain) {
  const KnownScene scene;
  Canvas chart = MakeChartCanvas();
  PaintElevationBars(chart, scene.Inputs());
  PaintChartFrame(chart);
  const QImage before = chart.Image().copy();

  const double x = ChartX(150);  // clear of the grid line at 12:00
  ToggleTimeCursor(chart, x);
  EXPECT_NE(chart.Image(), before);
  // Cyan XORed over white gives red.
  EXPECT_EQ(static_cast<OleColor>(chart.Point(x, 80.0)), Rgb(255, 0, 0));
  EXPECT_EQ(chart.GetDrawMode(), DrawMode::kCopyPen) << "the chart's other drawing uses the copy pen";

  ToggleTimeCursor(chart, x);
  EXPECT_EQ(chart.Image(), before);
}

}  // namespace
}  // namespace umbrane::skyplot
