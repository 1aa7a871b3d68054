// The demonstration's seven picks on the 780 x 678 sample photograph, in order on one
// empty line model, against the set's traced roofs: each outline within 6 px of the traced
// one both ways, the wall lines found as recorded, and a found wall's height within 1.5 m
// of the traced roof's.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "autotrace/pick/line_model_pick_host.h"
#include "autotrace/testing/sample_photograph_picture.h"
#include "samples/sample_line_data.h"

namespace umbrane {
namespace {

struct Point {
  double x;
  double y;
};

double DistanceToSegment(Point p, Point a, Point b) {
  const double dx = b.x - a.x;
  const double dy = b.y - a.y;
  const double length2 = dx * dx + dy * dy;
  const double t = length2 == 0 ? 0 : std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / length2, 0.0, 1.0);
  return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

// Distance from p to the closed outline through `corners`.
double DistanceToOutline(Point p, const std::vector<Point>& corners) {
  double nearest = std::numeric_limits<double>::infinity();
  for (std::size_t i = 0; i < corners.size(); ++i) {
    nearest = std::min(nearest, DistanceToSegment(p, corners[i], corners[(i + 1) % corners.size()]));
  }
  return nearest;
}

std::vector<Point> TracedRoof(const BuildingTable& buildings, int k) {
  std::vector<Point> corners;
  const int first = buildings.gEachTopAreaStartNum[k];
  for (int i = first; i < first + buildings.gEachTopAreaPointNum[k]; ++i) {
    corners.push_back({buildings.gTopAreaX[i], buildings.gTopAreaY[i]});
  }
  return corners;
}

TEST(SamplePhotographPicks, FindTheTracedRoofsAndTheirHeights) {
  constexpr int kSet = 1;
  const SampleLineDataSet& sample = *FindSampleLineDataSet(kSet);
  ASSERT_EQ(sample.photoWidth, 780);
  auto traced = std::make_unique<BuildingTable>();
  auto tracedWalls = std::make_unique<WallTable>();
  ApplyLineDataTables(*ReadSampleLineData(kSet), *traced, *tracedWalls);

  const GreyPicture picture = testing::SamplePhotographPicture(kSet);
  const RingTables tables;
  OneClickExtractor extractor(tables);
  extractor.SetPicture(&picture);
  auto editor = std::make_unique<LineModelPickHost>(std::pair<std::string, std::string>("589", "134"), 785.0);

  // Whether each pick finds a wall line, as recorded when the photographs were made; a
  // pick that found one must keep finding it.
  constexpr bool kFindsWall[] = {true, true, true, true, true, true, true};
  ASSERT_EQ(sample.pickPoints.size(), std::size(kFindsWall));

  for (std::size_t k = 0; k < sample.pickPoints.size(); ++k) {
    const SamplePickPoint pick = sample.pickPoints[k];
    SCOPED_TRACE(::testing::Message() << "pick " << k << " at " << pick.x << "," << pick.y);
    const PickOutcome outcome = RunOneClickPick(extractor, editor->buildings, editor->walls, pick.x, pick.y, *editor);
    ASSERT_EQ(outcome.result, PickResult::Extracted);
    ASSERT_EQ(outcome.newRoof, static_cast<int>(k));

    const std::vector<Point> expected = TracedRoof(*traced, static_cast<int>(k));
    const std::vector<Point> found = TracedRoof(editor->buildings, outcome.newRoof);
    for (const Point p : found) EXPECT_LE(DistanceToOutline(p, expected), 6.0) << "found " << p.x << "," << p.y;
    for (const Point p : expected) EXPECT_LE(DistanceToOutline(p, found), 6.0) << "traced " << p.x << "," << p.y;

    EXPECT_EQ(outcome.extraction.wall.has_value(), kFindsWall[k]);
    if (outcome.extraction.wall) {
      ASSERT_TRUE(outcome.height.has_value());
      EXPECT_NEAR(*outcome.height, traced->gFlatTopHeight[static_cast<int>(k)], 1.5);
      EXPECT_EQ(editor->walls.gWallEdgefotEachTopArea[outcome.newWallLine], outcome.newRoof);
    }
  }
}

}  // namespace
}  // namespace umbrane
