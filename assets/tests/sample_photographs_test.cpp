// The editor's sample photographs: the embedded pictures are what the drawing makes, the
// traced lines lie on them, and their greys keep to the bands the one-click extraction
// tells roofs, walls and ground apart by.

#include "assets/generator/sample_photographs.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QString>

#include <cmath>
#include <memory>

#include "assets/builtin_pictures.h"
#include "datafiles/line_data_file.h"
#include "obliqueedit/geometry/oblique_view_geometry.h"
#include "obliqueedit/geometry/plan_conversion.h"
#include "samples/sample_line_data.h"

namespace umbrane::generator {
namespace {

constexpr int kRoofGrey = 210;

const char* ResourceOf(int set) {
  return set == 1 ? builtin_pictures::kSamplePhoto1 : builtin_pictures::kSamplePhoto2;
}

QImage EmbeddedPhotograph(int set) {
  builtin_pictures::InitBuiltinPictures();
  return QImage(QString::fromLatin1(ResourceOf(set)));
}

int GreyAt(const QImage& image, double x, double y) {
  const int column = static_cast<int>(std::lround(x + image.width() / 2.0));
  const int row = static_cast<int>(std::lround(image.height() / 2.0 - y));
  return GreyLevelOf(image.pixel(column, row) & 0xFFFFFF);
}

LineDataModel LoadedSet(int set) { return ModelOf(ReadSampleLineData(set).value()); }

TEST(SamplePhotographs, EmbeddedPicturesAreTheDrawnPixels) {
  for (int set = 1; set <= kSampleLineDataSetCount; ++set) {
    SCOPED_TRACE(set);
    const QImage embedded = EmbeddedPhotograph(set);
    const std::optional<SamplePhotograph> drawn = DrawSamplePhotograph(set);
    ASSERT_TRUE(drawn.has_value());
    ASSERT_EQ(embedded.width(), FindSampleLineDataSet(set)->photoWidth);
    ASSERT_EQ(embedded.height(), 678);
    ASSERT_EQ(embedded.size(), QSize(drawn->width, drawn->height));
    int differing = 0;
    for (int row = 0; row < drawn->height; ++row) {
      for (int column = 0; column < drawn->width; ++column) {
        differing += (embedded.pixel(column, row) & 0xFFFFFF) != SurfaceColour(drawn->SurfaceAt(column, row));
      }
    }
    EXPECT_EQ(differing, 0);
  }
}

// Roofs one grey in 190..230 and nothing else there; walls facing the camera 30 to 60 below
// it (the first wall seed window), side walls more than 25 from the roof and 20 from the
// facing walls, ground 120 or more below the roof so it can never seed a wall.
TEST(SamplePhotographs, GreysKeepTheExtractionsBands) {
  const int facing = GreyLevelOf(SurfaceColour(PhotoSurface::FacingWall));
  const int side = GreyLevelOf(SurfaceColour(PhotoSurface::SideWall));
  const int ground = GreyLevelOf(SurfaceColour(PhotoSurface::Ground));
  const int parting = GreyLevelOf(SurfaceColour(PhotoSurface::RoofParting));
  EXPECT_EQ(GreyLevelOf(SurfaceColour(PhotoSurface::Roof)), kRoofGrey);
  EXPECT_TRUE(facing > kRoofGrey - 60 && facing < kRoofGrey - 30) << facing;
  EXPECT_GT(std::abs(side - kRoofGrey), 25);
  EXPECT_GT(std::abs(side - facing), 20);
  EXPECT_LE(ground, kRoofGrey - 120);
  EXPECT_GT(std::abs(ground - side), 20);
  EXPECT_GT(std::abs(parting - kRoofGrey), 25);

  for (int set = 1; set <= kSampleLineDataSetCount; ++set) {
    SCOPED_TRACE(set);
    const QImage photo = EmbeddedPhotograph(set);
    int roofPixels = 0;
    int strayPixels = 0;
    for (int row = 0; row < photo.height(); ++row) {
      for (int column = 0; column < photo.width(); ++column) {
        const int grey = GreyLevelOf(photo.pixel(column, row) & 0xFFFFFF);
        roofPixels += grey == kRoofGrey;
        strayPixels += grey >= 190 && grey <= 230 && grey != kRoofGrey;
      }
    }
    EXPECT_GT(roofPixels, 10000);
    EXPECT_EQ(strayPixels, 0);
  }
}

TEST(SamplePhotographs, EveryTracedVertexLiesOnRoofGrey) {
  for (int set = 1; set <= kSampleLineDataSetCount; ++set) {
    SCOPED_TRACE(set);
    const QImage photo = EmbeddedPhotograph(set);
    const LineDataModel tables = LoadedSet(set);
    for (int i = 0; i < tables.buildings->gTopAreaPointTotalNumber; ++i) {
      EXPECT_EQ(GreyAt(photo, tables.buildings->gTopAreaX[i], tables.buildings->gTopAreaY[i]), kRoofGrey)
          << "slot " << i;
    }
    for (const SamplePickPoint& pick : FindSampleLineDataSet(set)->pickPoints) {
      EXPECT_EQ(GreyAt(photo, pick.x, pick.y), kRoofGrey) << pick.x << "," << pick.y;
    }
  }
}

// The camera the photographs are drawn with is the editor's: each plan point, seen at its
// roof's height, lands on its traced vertex.
TEST(SamplePhotographs, PlanPointsProjectOntoTheirVertices) {
  for (int set = 1; set <= kSampleLineDataSetCount; ++set) {
    SCOPED_TRACE(set);
    const LineDataModel tables = LoadedSet(set);
    const auto& planPoints = FindSampleLineDataSet(set)->planPoints;
    for (int k = 0; k < tables.buildings->gEachTopAreaNumber; ++k) {
      const int first = tables.buildings->gEachTopAreaStartNum[k];
      const int last = first + tables.buildings->gEachTopAreaPointNum[k] - 1;
      for (int i = first; i <= last; ++i) {
        const std::optional<PhotoPoint> seen = ProjectToSamplePhotograph(
            set, planPoints[static_cast<std::size_t>(i)].x, planPoints[static_cast<std::size_t>(i)].y,
            tables.buildings->gFlatTopHeight[k]);
        ASSERT_TRUE(seen.has_value());
        EXPECT_LT(std::hypot(seen->x - tables.buildings->gTopAreaX[i], seen->y - tables.buildings->gTopAreaY[i]), 1.0)
            << "slot " << i;
      }
    }
  }
}

// The sets' heights and plan points are the editor's conversion of their lines, with the
// photograph width each set was measured with.
TEST(SamplePhotographs, SetsAreTheEditorsConversionOfTheirLines) {
  for (int set = 1; set <= kSampleLineDataSetCount; ++set) {
    SCOPED_TRACE(set);
    const SampleLineDataSet& sample = *FindSampleLineDataSet(set);
    LineDataModel tables = LoadedSet(set);
    ObliqueViewState state;
    state.geometry = {tables.header.gSourceHeight, tables.header.gSlideHeight, tables.header.gFlatHeight,
                      tables.header.gSlideAngle, 0.0f};
    const auto stored = std::make_unique<BuildingTable>(*tables.buildings);
    ComputeFlatTopHeightAndArea(*tables.buildings, *tables.walls, state, sample.conversionWidth);
    for (int k = 0; k < tables.buildings->gEachTopAreaNumber; ++k) {
      EXPECT_NEAR(tables.buildings->gFlatTopHeight[k], stored->gFlatTopHeight[k], 0.05) << "roof " << k;
    }
    for (int i = 0; i < tables.buildings->gTopAreaPointTotalNumber; ++i) {
      EXPECT_NEAR(tables.buildings->gFlatTopAreaX[i], sample.planPoints[static_cast<std::size_t>(i)].x, 0.05) << i;
      EXPECT_NEAR(tables.buildings->gFlatTopAreaY[i], sample.planPoints[static_cast<std::size_t>(i)].y, 0.05) << i;
    }
  }
}

}  // namespace
}  // namespace umbrane::generator
