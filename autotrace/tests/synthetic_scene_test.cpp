// The whole chain on pictures of box buildings.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "autotrace/one_click_extraction.h"
#include "autotrace/testing/synthetic_scene.h"

namespace umbrane {
namespace {

using testing::DrawBoxBuilding;
using testing::SceneCanvas;

// Each test paints a scene, clicks it and compares the result with the painted geometry. One
// extractor serves all clicks of a test, so a later click must not depend on what an earlier one
// left behind. Its state stays readable after a click, which some tests use to look at
// intermediate results.
class Scene : public ::testing::Test {
 protected:
  OneClickResult Click(const SceneCanvas& canvas, double cx, double cy) {
    // The extractor is given a pointer, so the picture is kept in the fixture instead of in a
    // temporary that would end with this call.
    picture = canvas.Picture();
    extractor.SetPicture(&picture);
    return extractor.Run(cx, cy);
  }
  // Distance from p to the nearest outline point.
  static double NearestVertex(const std::vector<PhotoPoint>& outline, double x, double y) {
    // An empty outline returns this huge start value, so an upper-limit check on it fails instead
    // of passing by accident. Only the outline's points count, not its edges: a corner cut off by
    // a long edge is noticed.
    double best = 1e9;
    for (const PhotoPoint p : outline) best = std::min(best, std::hypot(p.x - x, p.y - y));
    return best;
  }

  GreyPicture picture;
  RingTables tables;
  OneClickExtractor extractor{tables};
};

// The roof covers y 0 to 80 and the wall hangs 50 px below it, so the wall's foot is expected near
// y = -50.
TEST_F(Scene, AnAxisAlignedBoxGivesItsCornersAndAWallFromALowerCorner) {
  SceneCanvas canvas(700, 600, testing::kGroundGrey);
  DrawBoxBuilding(canvas, -100, 0, 100, 80, 50);
  const OneClickResult result = Click(canvas, 0, 40);
  EXPECT_EQ(result.peak, 210);
  EXPECT_EQ(result.clickGrey, 210);
  ASSERT_TRUE(result.entered);
  EXPECT_EQ(result.roofGrey, 210);
  // Four corners and the closing copy of the first make at least five points; extra corners are
  // tolerated.
  ASSERT_GE(result.outline.size(), 5u);
  EXPECT_EQ(result.outline.front(), result.outline.back());
  for (const auto& [x, y] : testing::Polygon{{-100, 0}, {100, 0}, {100, 80}, {-100, 80}}) {
    EXPECT_LE(NearestVertex(result.outline, x, y), 3.0) << x << ',' << y;
  }
  EXPECT_EQ(result.wallGrey, 165);
  ASSERT_TRUE(result.wall);
  // The wall may start at either lower roof corner, (-100, 0) or (100, 0), so the nearer one is
  // measured.
  EXPECT_LE(std::min(std::hypot(result.wall->top.x + 100, result.wall->top.y), std::hypot(result.wall->top.x - 100, result.wall->top.y)), 3.0);
  EXPECT_NEAR(result.wall->foot.y, -50, 2.0);
}

TEST_F(Scene, ADarkerWallIsSeededInTheSecondWindowAndAWallLikeTheGroundIsNone) {
  SceneCanvas darker(700, 600, testing::kGroundGrey);
  DrawBoxBuilding(darker, -100, 0, 100, 80, 50, 120);
  const OneClickResult second = Click(darker, 0, 40);
  EXPECT_EQ(second.wallGrey, 120);
  ASSERT_TRUE(second.wall);
  EXPECT_NEAR(second.wall->foot.y, -50, 2.0);

  SceneCanvas ground(700, 600, testing::kGroundGrey);
  DrawBoxBuilding(ground, -100, 0, 100, 80, 50, testing::kGroundGrey);
  const OneClickResult none = Click(ground, 0, 40);
  // Only the wall's grey differs between the two scenes, so the roof must come out with as many
  // points as before. This also shows that the missing wall is not due to a missing roof.
  EXPECT_EQ(none.outline.size(), second.outline.size());
  EXPECT_EQ(none.wallGrey, 0);
  EXPECT_FALSE(none.wallSeed);
  EXPECT_FALSE(none.wall);
}

// Repainting every second wall column turns each wall row into 166, 165, 166 and so on. The
// longest run of equal greys is then one pixel, although the two greys differ by a single level.
TEST_F(Scene, AWallWithoutElevenEqualGreysInARowHasNoSeed) {
  SceneCanvas canvas(700, 600, testing::kGroundGrey);
  DrawBoxBuilding(canvas, -100, 0, 100, 80, 50);
  for (int x = -100; x <= 100; x += 2) {
    for (int y = -50; y <= -1; ++y) canvas.Set(x, y, 166);
  }
  const OneClickResult result = Click(canvas, 0, 40);
  EXPECT_FALSE(result.outline.empty());
  EXPECT_FALSE(result.wall);
}

TEST_F(Scene, AnLShapedRoofKeepsItsInnerCorner) {
  SceneCanvas canvas(700, 600, testing::kGroundGrey);
  // The half-pixel edges run between whole positions, so no whole position lies on an edge. The
  // inner corner at (0.5, 40.5) leaves (0, 40) as the pixel looked for below.
  canvas.FillPolygon({{-100.5, -0.5}, {100.5, -0.5}, {100.5, 40.5}, {0.5, 40.5}, {0.5, 100.5}, {-100.5, 100.5}}, 210);
  const OneClickResult result = Click(canvas, -50, 50);
  ASSERT_FALSE(result.outline.empty());
  EXPECT_LE(NearestVertex(result.outline, 0, 40), 3.0);
  EXPECT_LE(NearestVertex(result.outline, 100, 40), 3.0);
  EXPECT_LE(NearestVertex(result.outline, -100, 100), 3.0);
}

// Both roofs have the same grey, so only the ground columns from -gap to -1 part them. The outline
// may step onto the first of these columns, hence the limit -gap: with a gap of 2 the roof ends at
// -3 and points up to -2 pass.
TEST_F(Scene, ANarrowGapStopsTheRegionAtTheNeighbouringRoof) {
  for (const int gap : {1, 2}) {
    SceneCanvas canvas(700, 600, testing::kGroundGrey);
    canvas.FillBox(-150, 0, -1 - gap, 80, 210);
    canvas.FillBox(0, 0, 150, 80, 210);
    const OneClickResult result = Click(canvas, -75, 40);
    ASSERT_FALSE(result.outline.empty()) << gap;
    for (const PhotoPoint p : result.outline) EXPECT_LE(p.x, -gap) << gap;
  }
}

// The click sits at window column 250 and row 195, and cells are marked in columns 2 to 495 and
// rows 2 to 385. In photo positions that is x -248 to 245 and y -193 to 190; the loop allows one
// pixel more on each side.
TEST_F(Scene, ARoofLargerThanTheWindowIsCutAtTheMarkingLimits) {
  SceneCanvas canvas(900, 700, testing::kGroundGrey);
  canvas.FillBox(-400, -300, 400, 300, 210);
  const OneClickResult result = Click(canvas, 0, 0);
  ASSERT_FALSE(result.outline.empty());
  for (const PhotoPoint p : result.outline) {
    EXPECT_GE(p.x, -249);
    EXPECT_LE(p.x, 246);
    EXPECT_GE(p.y, -194);
    EXPECT_LE(p.y, 191);
  }
  EXPECT_LE(NearestVertex(result.outline, -248, -193), 3.0);
  EXPECT_LE(NearestVertex(result.outline, 245, 190), 3.0);
}

// The building touches no edge of the picture, so samples falling outside can only repeat ground.
// However many they are, they must not displace the roof's 210 as the peak.
TEST_F(Scene, APictureSmallerThanTheSampleStillFindsItsRoof) {
  SceneCanvas canvas(300, 200, testing::kGroundGrey);
  DrawBoxBuilding(canvas, -60, -20, 60, 40, 30);
  const OneClickResult result = Click(canvas, 0, 10);
  EXPECT_EQ(result.peak, 210);
  ASSERT_FALSE(result.outline.empty());
  EXPECT_LE(NearestVertex(result.outline, 60, 40), 3.0);
  EXPECT_TRUE(result.wall);
}

TEST_F(Scene, TheEntryTestIsStrictAtTen) {
  // The peak is 200; clicks on 209 and 191 pass, on 210 and 190 do not.
  for (const auto& [grey, entered] : {std::pair{209, true}, {191, true}, {210, false}, {190, false}}) {
    SceneCanvas canvas(700, 600, testing::kGroundGrey);
    canvas.FillBox(-200, -100, 200, 100, 200);
    // The patch of 21 x 21 pixels is far smaller than the field of 200 around it, so it changes
    // the grey under the click without moving the peak. A difference of 9 passes and one of 10
    // does not.
    canvas.FillBox(-10, -10, 10, 10, static_cast<std::uint8_t>(grey));
    EXPECT_EQ(Click(canvas, 0, 0).entered, entered) << grey;
  }
}

TEST_F(Scene, ALongContourKeepsItsCorners) {
  // 420 x 360 px: a contour of more than 1500 points, well past 999.
  SceneCanvas canvas(800, 700, testing::kGroundGrey);
  // The roof stays inside the marking limits on all sides, so its corners are real ones and not
  // cuts made by the window.
  canvas.FillBox(-210, -180, 210, 180, 210);
  const OneClickResult result = Click(canvas, 0, 0);
  EXPECT_GT(extractor.state().contour.size(), 999u);
  for (const auto& [x, y] : testing::Polygon{{-210, -180}, {210, -180}, {210, 180}, {-210, 180}}) {
    EXPECT_LE(NearestVertex(result.outline, x, y), 3.0) << x << ',' << y;
  }
}

// The distant block makes 210 the peak, so the click passes the entry test and the empty outline
// can only come from the region around the single pixel.
TEST_F(Scene, ALonePixelGivesNoOutline) {
  SceneCanvas canvas(700, 600, testing::kGroundGrey);
  canvas.FillBox(-200, -100, -150, -50, 210);  // the peak
  canvas.Set(0, 0, 210);
  const OneClickResult result = Click(canvas, 0, 0);
  EXPECT_TRUE(result.entered);
  EXPECT_TRUE(result.outline.empty());
  EXPECT_FALSE(result.wall);
}

TEST_F(Scene, AnOutlineNeedsThreeCornersAndItsClosingCopy) {
  // A roof two pixels high closes on two kept corners: three stored points, no roof the
  // building table may hold, and no wall is sought below it.
  SceneCanvas strip(300, 240, testing::kGroundGrey);
  strip.FillBox(-50, -5, -11, -4, testing::kRoofGrey);
  const OneClickResult thin = Click(strip, -40, -5);
  ASSERT_TRUE(thin.entered);
  // The three points are still there when the outline is built from the stored corners; the result
  // of the run drops them afterwards. Code that calls this method directly must expect such short
  // outlines.
  EXPECT_EQ(extractor.AutoRoofOutline().size(), 3u);
  EXPECT_TRUE(thin.outline.empty());
  EXPECT_FALSE(thin.wallSeed);
  // A small triangle's three corners and the closing copy are a roof.
  SceneCanvas triangle(300, 240, testing::kGroundGrey);
  for (int row = 110; row <= 125; ++row) {
    // Each row is two columns wider than the one above, from column 100 alone in row 110 to
    // columns 100 to 130 in row 125. The click at (-40, -5) is column 110 of that bottom row.
    for (int column = 100; column <= std::min(130, 100 + 2 * (row - 110)); ++column) {
      triangle.Set(column - 150, 120 - row, testing::kRoofGrey);
    }
  }
  EXPECT_EQ(Click(triangle, -40, -5).outline.size(), 4u);
}

TEST_F(Scene, ABlackEdgeOfTheWindowHangsNoWallWithoutASeed) {
  // Black ground and a wall too dark for either seed window: tracing around (0, 0) with
  // the range -20..20 would follow the black beside the wall and hang a wall line on it.
  SceneCanvas canvas(700, 600, 0);
  DrawBoxBuilding(canvas, -100, 0, 100, 80, 50, 60);
  const OneClickResult result = Click(canvas, 0, 40);
  // This makes sure the wall is missing because no seed was found, not because the roof failed
  // first.
  ASSERT_FALSE(result.outline.empty());
  // A wall grey of 0 means that none was found, yet it is also the grey of this ground. The
  // missing seed has to decide, not the grey value.
  EXPECT_EQ(result.wallGrey, 0);
  EXPECT_FALSE(result.wall);
}

TEST_F(Scene, RotatedBoxesAreFoundNearTheirCorners) {
  // Rotated roofs get extra corners on near-axis chords; recorded as the chain finds them.
  struct Case {
    double degrees;
    std::size_t points;
  };
  // A plain rectangle would give 5 points with its closing copy; 13 means eight extra corners. The
  // counts differ between 30 and -30 degrees, so the sign of the angle matters. They are exact, so
  // a change in corner finding can fail here while every true corner is still within 4 px.
  for (const Case c : {Case{15, 13}, Case{-15, 13}, Case{30, 8}, Case{-30, 6}}) {
    SceneCanvas canvas(700, 600, testing::kGroundGrey);
    const testing::Polygon roof = testing::RotatedRectangle(0, 20, 200, 100, c.degrees);
    canvas.FillPolygon(roof, 210);
    const OneClickResult result = Click(canvas, 0, 20);
    ASSERT_FALSE(result.outline.empty()) << c.degrees;
    for (const auto& [x, y] : roof) EXPECT_LE(NearestVertex(result.outline, x, y), 4.0) << c.degrees;
    EXPECT_EQ(result.outline.size(), c.points) << c.degrees;
  }
}


TEST_F(Scene, APictureWithoutRoofGreyEntersNoClick) {
  // No photograph, or one dark everywhere: the peak is 0 and a click on a grey near it would
  // otherwise take the whole window for a roof.
  struct Case {
    const char* name;
    GreyPicture picture;
  };
  std::vector<std::uint8_t> nearlyBlack(640 * 480);
  // The greys change along rows and columns alike. Without the i / 640 term every column would be
  // uniform, because 640 * 7 is a multiple of 10. All values are less than 10 away from a peak of
  // 0, so the difference test alone would let these clicks in.
  for (std::size_t i = 0; i < nearlyBlack.size(); ++i) nearlyBlack[i] = static_cast<std::uint8_t>((i * 7 + i / 640) % 10);
  const Case cases[] = {{"no picture", GreyPicture()},
                        {"black", SceneCanvas(640, 480, 0).Picture()},
                        {"greys 0 to 9", GreyPicture(640, 480, nearlyBlack)}};
  for (const Case& c : cases) {
    for (const auto& [x, y] : {std::pair{0.0, 0.0}, {-150.0, 100.0}}) {
      picture = c.picture;
      extractor.SetPicture(&picture);
      const OneClickResult result = extractor.Run(x, y);
      EXPECT_EQ(result.peak, 0) << c.name;
      EXPECT_FALSE(result.entered) << c.name;
      EXPECT_FALSE(result.roofGrey) << c.name;
      EXPECT_TRUE(result.outline.empty()) << c.name;
      EXPECT_FALSE(result.wall) << c.name;
    }
  }
}

TEST_F(Scene, AOnePixelLineKeepsTwoRoofPartsApartWhateverThePictureSize) {
  // A roof crossed by one row (or column) of ground at an odd pixel index: a click on one
  // part must give that part alone, as if the other were not there.
  struct Size {
    int width;
    int height;
  };
  // Even and odd sides are combined because whole photo positions fall on pixel edges for even
  // sides and on pixel centres for odd ones.
  for (const Size size : {Size{800, 700}, Size{800, 701}, Size{801, 700}, Size{801, 701}}) {
    for (const bool acrossRows : {true, false}) {
      SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height) + (acrossRows ? " row" : " column"));
      const int midColumn = size.width / 2;
      const int midRow = size.height / 2;
      // Setting the lowest bit makes the index odd: a middle of 400 gives 401 and a middle of 350
      // gives 351.
      const int line = (acrossRows ? midRow : midColumn) | 1;
      const auto picture = [&](bool bothParts) {
        std::vector<std::uint8_t> levels(static_cast<std::size_t>(size.width) * size.height, testing::kGroundGrey);
        for (int row = midRow - 60; row <= midRow + 60; ++row) {
          for (int column = midColumn - 100; column <= midColumn + 100; ++column) {
            const int across = acrossRows ? row : column;
            // The line always keeps the ground grey; without the second part everything beyond it
            // does too.
            if (across == line || (!bothParts && across > line)) continue;
            levels[static_cast<std::size_t>(row) * size.width + column] = testing::kRoofGrey;
          }
        }
        return GreyPicture(size.width, size.height, levels);
      };
      // A whole photo position 20 pixels before the line, inside the first part.
      const int clickColumn = acrossRows ? midColumn : line - 20;
      const int clickRow = acrossRows ? line - 20 : midRow;
      // Rounding up in x and down in y picks the whole position inside the chosen pixel. With
      // width 801, column 381 starts at -19.5 and gives -19; with height 701, row 331 starts at
      // 19.5 and gives 19.
      const double cx = std::ceil(clickColumn - size.width / 2.0);
      const double cy = std::floor(size.height / 2.0 - clickRow);
      this->picture = picture(false);
      extractor.SetPicture(&this->picture);
      const std::vector<PhotoPoint> alone = extractor.ExtractRoof(cx, cy).outline;
      // Two empty outlines would compare equal below, so the reference must hold a roof first.
      ASSERT_FALSE(alone.empty());
      this->picture = picture(true);
      extractor.SetPicture(&this->picture);
      EXPECT_EQ(extractor.ExtractRoof(cx, cy).outline, alone);
    }
  }
}

}  // namespace
}  // namespace umbrane
