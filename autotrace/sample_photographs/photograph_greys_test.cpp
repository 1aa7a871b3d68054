// The sample photographs keep to the greys the extraction tells surfaces apart by: one roof
// grey g that the peak search finds, every surface touching a roof outside the region's
// g +- 25, roofs of different buildings never touching, camera-facing walls one grey in the
// first seed window with a seed run below each roof's lowest corner, everything beside a
// wall outside its +-20 range, and ground too dark to seed a wall.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <set>
#include <string>

#include "autotrace/one_click_extraction.h"
#include "autotrace/testing/sample_photograph_picture.h"
#include "samples/sample_line_data.h"

namespace umbrane {
namespace {

using generator::PhotoSurface;
using generator::SamplePhotograph;

constexpr int kRoofGrey = 210;

struct Photo {
  SamplePhotograph drawing;
  GreyPicture picture;

  explicit Photo(int set)
      : drawing(*generator::DrawSamplePhotograph(set)), picture(testing::SamplePhotographPicture(drawing)) {}

  int Grey(int column, int row) const {
    return picture.levels()[static_cast<std::size_t>(row) * picture.width() + column];
  }
  int Building(int column, int row) const {
    return drawing.buildings[static_cast<std::size_t>(row) * drawing.width + column];
  }
  bool Inside(int column, int row) const {
    return column >= 0 && row >= 0 && column < drawing.width && row < drawing.height;
  }
};

// Calls visit(column, row, neighbourColumn, neighbourRow) for each pixel of `surface` and
// each of its eight neighbours inside the picture.
template <typename Visit>
void ForEachNeighbourOf(const Photo& photo, PhotoSurface surface, Visit visit) {
  for (int row = 0; row < photo.drawing.height; ++row) {
    for (int column = 0; column < photo.drawing.width; ++column) {
      if (photo.drawing.SurfaceAt(column, row) != surface) continue;
      for (int dr = -1; dr <= 1; ++dr) {
        for (int dc = -1; dc <= 1; ++dc) {
          if ((dr != 0 || dc != 0) && photo.Inside(column + dc, row + dr)) visit(column, row, column + dc, row + dr);
        }
      }
    }
  }
}

int FacingWallGrey() { return generator::GreyLevelOf(generator::SurfaceColour(PhotoSurface::FacingWall)); }

class SamplePhotographGreys : public ::testing::TestWithParam<int> {
 protected:
  static std::unique_ptr<Photo> photo_;
  static int set_;
  void SetUp() override {
    if (set_ != GetParam()) {
      photo_ = std::make_unique<Photo>(GetParam());
      set_ = GetParam();
    }
  }
};
std::unique_ptr<Photo> SamplePhotographGreys::photo_;
int SamplePhotographGreys::set_ = 0;

TEST_P(SamplePhotographGreys, PeakIsTheRoofGreyAndNothingElseLiesInItsBand) {
  const RingTables tables;
  OneClickExtractor extractor(tables);
  extractor.SetPicture(&photo_->picture);
  EXPECT_EQ(extractor.GetPeakGrayLevel(), kRoofGrey);
  int roofPixels = 0;
  int strays = 0;
  for (int row = 0; row < photo_->drawing.height; ++row) {
    for (int column = 0; column < photo_->drawing.width; ++column) {
      const int grey = photo_->Grey(column, row);
      const bool roof = photo_->drawing.SurfaceAt(column, row) == PhotoSurface::Roof;
      roofPixels += roof;
      EXPECT_EQ(roof, grey == kRoofGrey) << column << "," << row;
      strays += !roof && grey >= 190 && grey <= 230;
    }
  }
  EXPECT_GT(roofPixels, 10000);
  EXPECT_EQ(strays, 0);
}

TEST_P(SamplePhotographGreys, RoofsAreBorderedOutsideTheRegionRangeAndNeverTouch) {
  int closeBorders = 0;
  int touchingRoofs = 0;
  ForEachNeighbourOf(*photo_, PhotoSurface::Roof, [&](int c, int r, int nc, int nr) {
    if (photo_->drawing.SurfaceAt(nc, nr) == PhotoSurface::Roof) {
      touchingRoofs += photo_->Building(nc, nr) != photo_->Building(c, r);
    } else {
      closeBorders += std::abs(photo_->Grey(nc, nr) - kRoofGrey) <= 25;
    }
  });
  EXPECT_EQ(closeBorders, 0);
  EXPECT_EQ(touchingRoofs, 0);
}

TEST_P(SamplePhotographGreys, FacingWallsAreOneGreyWellApartFromTheirSurroundings) {
  const int wall = FacingWallGrey();
  EXPECT_GT(wall, kRoofGrey - 60);
  EXPECT_LT(wall, kRoofGrey - 30);
  std::set<int> wallGreys;
  int closeSurroundings = 0;
  ForEachNeighbourOf(*photo_, PhotoSurface::FacingWall, [&](int c, int r, int nc, int nr) {
    wallGreys.insert(photo_->Grey(c, r));
    if (photo_->drawing.SurfaceAt(nc, nr) != PhotoSurface::FacingWall) {
      closeSurroundings += std::abs(photo_->Grey(nc, nr) - wall) <= 20;
    }
  });
  EXPECT_EQ(wallGreys, std::set<int>{wall});
  EXPECT_EQ(closeSurroundings, 0);
}

TEST_P(SamplePhotographGreys, GroundCannotSeedAWall) {
  int lightGround = 0;
  for (int row = 0; row < photo_->drawing.height; ++row) {
    for (int column = 0; column < photo_->drawing.width; ++column) {
      lightGround += photo_->drawing.SurfaceAt(column, row) == PhotoSurface::Ground &&
                     photo_->Grey(column, row) > kRoofGrey - 120;
    }
  }
  EXPECT_EQ(lightGround, 0);
}

// The wall seed search looks at 41 pixels around the lowest corner, 1 to 20 rows below it,
// for 11 equal greys in a row inside the first window.
TEST_P(SamplePhotographGreys, AFacingWallRunLiesBelowEveryRoofsLowestCorner) {
  const std::optional<LineDataRead> read = ReadSampleLineData(GetParam());
  auto buildings = std::make_unique<BuildingTable>();
  auto walls = std::make_unique<WallTable>();
  ApplyLineDataTables(*read, *buildings, *walls);
  const int wall = FacingWallGrey();
  for (int k = 0; k < buildings->gEachTopAreaNumber; ++k) {
    const int first = buildings->gEachTopAreaStartNum[k];
    int lowest = first;
    for (int i = first; i < first + buildings->gEachTopAreaPointNum[k]; ++i) {
      if (buildings->gTopAreaY[i] < buildings->gTopAreaY[lowest]) lowest = i;
    }
    const int column = static_cast<int>(buildings->gTopAreaX[lowest]) + photo_->drawing.width / 2;
    const int row = photo_->drawing.height / 2 - static_cast<int>(buildings->gTopAreaY[lowest]);
    int longestRun = 0;
    for (int r = row + 1; r <= row + 20; ++r) {
      int run = 0;
      for (int c = column - 20; c <= column + 20; ++c) {
        run = photo_->Inside(c, r) && photo_->Grey(c, r) == wall ? run + 1 : 0;
        longestRun = std::max(longestRun, run);
      }
    }
    EXPECT_GE(longestRun, 11) << "roof " << k;
  }
}

INSTANTIATE_TEST_SUITE_P(BothSets, SamplePhotographGreys, ::testing::Values(1, 2),
                         [](const ::testing::TestParamInfo<int>& info) { return "Set" + std::to_string(info.param); });

}  // namespace
}  // namespace umbrane
