// The overlays, stored-result redraws and legends drawn on a real canvas the size of the
// main window's plan view, read back pixel by pixel.
#include <QFontMetricsF>
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "core/site_model.h"
#include "core/startup_tables.h"
#include "platform/canvas.h"
#include "platform/fonts.h"
#include "results/legend_header.h"
#include "results/plan_overlays.h"
#include "results/result_redraw.h"

namespace umbrane {
namespace {

constexpr int kWidth = 884;
constexpr int kHeight = 678;

class PlanDrawingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plan_.Scale(50 - kWidth / 2.0, kHeight / 2.0, kWidth, -kHeight);
    InitDisplayScaleTable(model_.zoom);
    InitBandLegend(model_.bands);
  }
  long long At(double x, double y) const { return plan_.Point(x, y); }

  Canvas plan_{kWidth, kHeight};
  SiteModel model_;
};

TEST_F(PlanDrawingTest, SiteSitsFiftyPixelsLeftOfTheCentre) {
  EXPECT_EQ(plan_.Scaling().ToDeviceX(0), 392);
  EXPECT_EQ(plan_.Scaling().ToDeviceY(0), 339);
}

TEST_F(PlanDrawingTest, FramesAndScaleBarStandAtTheirFixedPlaces) {
  DrawObstacleAreaFrame(plan_);
  DrawPredictionAreaFrame(plan_);
  DrawScaleBarAndCompass(plan_, model_.zoom, 20, 2.0f);
  EXPECT_EQ(At(0, 300), 0x64C864);     // obstacle frame, top edge
  EXPECT_EQ(At(-144, 0), 0x3232C8);    // prediction frame, left edge
  EXPECT_EQ(At(-230, -280), 0xC80000); // the bar, 200 px long at step 20
  EXPECT_EQ(At(-130, -280), 0xC80000);
  EXPECT_EQ(At(-120, -280), 0xFFFFFF);
  EXPECT_EQ(At(-290, -275), 0xC80000); // second tick, 40 px along
  EXPECT_EQ(At(-330, 200), 0x00C800);  // north arrow shaft
  EXPECT_EQ(plan_.DrawWidth(), 1);
  EXPECT_EQ(plan_.Font().sizePoints, 24);
}

TEST_F(PlanDrawingTest, SunArrowPointsAtTheSiteFromTheSun) {
  model_.sun.gSunAzimuth.Set(120, 90.0f);  // due south
  plan_.SetFontSize(14);
  plan_.SetFontBold(true);
  DrawSunDirectionArrow(plan_, model_.sun, 120);
  EXPECT_EQ(At(0, -210), kSunArrowColour);
  EXPECT_EQ(At(0, -150), 0xFFFFFF);
  EXPECT_EQ(plan_.ForeColor(), 0x6060B0u);

  Canvas untouched(kWidth, kHeight);
  DrawSunDirectionArrow(untouched, model_.sun, 301);  // outside the table: nothing
  EXPECT_EQ(untouched.Image(), Canvas(kWidth, kHeight).Image());
}

// A small one-time result: the corner cell sunlit, its neighbour shaded, a building cell.
void FillOneTimeResult(SiteModel& model) {
  ApplyMeshPreset(model.mesh, MeshPreset::Small);
  model.mesh.mMeshSize = (864.0f / 2.0f) / 324.0f;
  model.grids.gSunLightMesh.Set(0, 0, 2);
  model.grids.gSunLightMesh.Set(1, 0, 1);
  model.grids.gSunLightMesh.Set(2, 0, 0);
  model.grids.gSunLightMesh.Set(54, 45, 1);  // the site's cell
}

TEST_F(PlanDrawingTest, OneTimeRedrawPaintsShadeAndSunlitAndLeavesBuildings) {
  FillOneTimeResult(model_);
  RedrawOneTimeSunLightMesh(plan_, model_.grids, model_.mesh, 2.0f);
  EXPECT_EQ(At(-144, -120), 0x00FFFF);
  EXPECT_EQ(At(-144 + 8.0 / 3, -120), 0xC00000);
  EXPECT_EQ(At(-144 + 16.0 / 3, -120), 0xFFFFFF);
  EXPECT_EQ(At(0, 0), 0xC00000);
}

TEST_F(PlanDrawingTest, RedrawAfterZoomKeepsPlanPlacesAtTheNewScale) {
  FillOneTimeResult(model_);
  RedrawOneTimeSunLightMesh(plan_, model_.grids, model_.mesh, 2.0f);
  const long long atOne = At(3, 0);  // site cell 2.67 px wide: x = 3 is outside it
  Canvas zoomed(kWidth, kHeight);
  zoomed.Scale(50 - kWidth / 2.0, kHeight / 2.0, kWidth, -kHeight);
  RedrawOneTimeSunLightMesh(zoomed, model_.grids, model_.mesh, 4.0f);
  EXPECT_EQ(atOne, 0xFFFFFF);
  EXPECT_EQ(zoomed.Point(2, 0), 0xC00000);  // now 5.3 px wide
  EXPECT_EQ(zoomed.Point(-288, -240), 0x00FFFF);  // the corner cell twice as far out
}

TEST_F(PlanDrawingTest, DailyMeanRedrawUsesTheBandOfEachValue) {
  ApplyMeshPreset(model_.mesh, MeshPreset::Large);
  model_.mesh.mMeshSize = (864.0f / 2.0f) / 108.0f;  // 4 m cells, 8 px at step 20
  model_.grids.gSunLightMesh.Set(0, 0, 10);
  model_.grids.gSunLightMesh.Set(1, 0, 9);
  model_.grids.gSunLightMesh.Set(2, 0, 1);
  RedrawMeanSunLightMesh(plan_, model_.grids, model_.mesh, model_.bands, 2.0f);
  EXPECT_EQ(At(-144, -120), model_.bands.gBandColor.Get(0));
  EXPECT_EQ(At(-136, -120), model_.bands.gBandColor.Get(1));
  EXPECT_EQ(At(-128, -120), model_.bands.gBandColor.Get(9));
  EXPECT_EQ(At(-120, -120), 0xFFFFFF);
}

TEST_F(PlanDrawingTest, LegendsPaintTheirSamplesAndLeaveTenPointRegularBlack) {
  AreaResultStamp stamp;
  stamp.gComputeDate = "2024/06/21";
  DrawMeanSunLightLegend(plan_, results::MeanLegendHeader(stamp), model_.bands);
  for (int band = 0; band <= 10; ++band) {
    SCOPED_TRACE(band);
    EXPECT_EQ(At(385, 131 - 20 * band), model_.bands.gBandColor.Get(band));
  }
  EXPECT_EQ(plan_.Font().sizePoints, 10);
  EXPECT_FALSE(plan_.Font().bold);
  EXPECT_EQ(plan_.ForeColor(), 0u);

  DrawOneTimeSunLightLegend(plan_, results::OneTimeLegendHeader(stamp));
  EXPECT_EQ(At(385, 91), 0x00FFFF);
  EXPECT_EQ(At(385, 66), 0xEE0000);
}

// With the Japanese face of this machine the legends' widest rows (the band captions, the
// daily window, the date) are wider than their places allow. Drawn as a user sees them,
// every row must end inside the plan view: nothing dark in the last columns, and the
// widest row measured with the face's own metrics ends within the margin.
TEST_F(PlanDrawingTest, LegendsEndInsideThePlanViewWithThisMachinesFace) {
  AreaResultStamp stamp;
  stamp.gComputeDate = "2024/12/21";
  stamp.gCurrentLatitude = 35.5f;
  stamp.gCurrentLonditude = 139.5f;
  stamp.gElevationMask = 10.0f;
  stamp.timeStep = 120;
  stamp.gStartTimeIndex = 95;  // 07:55
  stamp.gEndTimeIndex = 187;   // 15:35
  const double rightEdge = 50 + kWidth / 2.0;
  for (const bool mean : {true, false}) {
    SCOPED_TRACE(mean ? "daily mean" : "one-time");
    plan_.Cls();
    std::vector<results::LegendItem> items;
    if (mean) {
      DrawMeanSunLightLegend(plan_, results::MeanLegendHeader(stamp), model_.bands);
      items = results::MeanLegendLayout(results::MeanLegendHeader(stamp), BandKeyOf(model_.bands));
    } else {
      DrawOneTimeSunLightLegend(plan_, results::OneTimeLegendHeader(stamp));
      items = results::OneTimeLegendLayout(results::OneTimeLegendHeader(stamp));
    }
    // The rows as placed for the design's face, measured with this machine's face.
    double widestEnd = 0;
    for (const results::LegendItem& item : items) {
      if (item.kind != results::LegendItem::Kind::Text) continue;
      const QFontMetricsF metrics(MakeFont({kDefaultFontName, item.pointSize, false}));
      widestEnd = std::max(widestEnd, item.x + metrics.horizontalAdvance(QString::fromStdString(item.text)));
    }
    if (mean) {
      EXPECT_GT(widestEnd, rightEdge);  // the design's places do not fit this face
    }

    // Drawn: the last column of text lies inside the edge, and not far from it: the rows
    // shrank by no more than they had to.
    const QImage& image = plan_.Image();
    int lastDarkColumn = -1;
    for (int x = 0; x < image.width(); ++x) {
      for (int y = 0; y < image.height(); ++y) {
        if (qGray(image.pixel(x, y)) < 96) lastDarkColumn = std::max(lastDarkColumn, x);
      }
    }
    const int edgeColumn = plan_.Scaling().ToDeviceX(rightEdge);
    EXPECT_LT(lastDarkColumn, edgeColumn - 1);
    if (widestEnd > rightEdge - results::kLegendRightMargin) {
      EXPECT_GE(lastDarkColumn, edgeColumn - 16);
    }
  }
}

// The two titles of the area runs, at their widest, end inside the plan view as well.
TEST_F(PlanDrawingTest, AreaRunTitlesEndInsideThePlanView) {
  const QFontMetricsF metrics(MakeFont({kDefaultFontName, 14, true}));
  const struct { double x; const char* text; } titles[] = {
      {-150, "20:00の日照エリア"},
      {-200, "04:00～20:00の間に日照予測エリアでの日照確率"},
  };
  for (const auto& title : titles) {
    EXPECT_LT(title.x + metrics.horizontalAdvance(QString::fromUtf8(title.text)), 50 + kWidth / 2.0) << title.text;
  }
}

}  // namespace
}  // namespace umbrane
