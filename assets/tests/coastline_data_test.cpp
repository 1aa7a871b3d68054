/*
 * Feeds ParseCoastline short texts written in place, then the committed map file, and checks the
 * polylines, boxes and error lines that come back. Each test asserts that the result holds data
 * before reading it, since a rejected text leaves the optional empty.
 */
#include "assets/coastline_data.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace umbrane {
namespace {

std::string ReadCommittedCoastline() {
  std::ifstream in(UMBRANE_COASTLINE_FILE);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(CoastlineData, ParsesPolylinesCommentsAndCrLfLines) {
  const auto result = ParseCoastline(
      "# comment\r\n"
      ">\r\n"
      "139.0 35.0\r\n"
      "  140.5\t36.25  \r\n"
      "139.0 35.0\r\n"
      "\r\n"
      "> second\n"
      "-10 -20\n"
      "-11 -21\n");
  ASSERT_TRUE(result.data.has_value()) << result.error;
  const CoastlineData& data = *result.data;
  ASSERT_EQ(data.polylines.size(), 2u);
  EXPECT_EQ(data.polylines[0].points.size(), 3u);
  // The third point repeats the first, 139.0 35.0, which closes the ring; the second polyline ends
  // at -11 -21, away from its start.
  EXPECT_TRUE(data.polylines[0].IsClosed());
  EXPECT_FALSE(data.polylines[1].IsClosed());
  EXPECT_DOUBLE_EQ(data.polylines[0].bounds.east, 140.5);
  EXPECT_DOUBLE_EQ(data.polylines[0].bounds.north, 36.25);
  // The whole map's box spans both polylines: its west and south come from the second one's last
  // point.
  EXPECT_DOUBLE_EQ(data.bounds.west, -11);
  EXPECT_DOUBLE_EQ(data.bounds.south, -21);
}

TEST(CoastlineData, PointsBeforeTheFirstMarkerFormAPolyline) {
  const auto result = ParseCoastline("1 2\n3 4\n");
  ASSERT_TRUE(result.data.has_value());
  EXPECT_EQ(result.data->polylines.size(), 1u);
}

TEST(CoastlineData, RejectsTheWholeTextAndNamesTheLineAtFault) {
  struct Case {
    const char* text;
    // Counted from 1; 0 stands for a text without any line.
    int line;
  };
  const Case cases[] = {
      {"", 0},
      {"# only a comment\n", 1},
      {">\n1 2\n3\n", 3},              // one number
      {">\n1 2\n3 4 5\n", 3},          // three numbers
      {">\n1 2\nabc def\n", 3},        // not numbers
      {">\n1 2\n3 nan\n", 3},          // not finite
      {">\n1 2\n181 0\n", 3},          // longitude out of range
      {">\n1 2\n0 -90.5\n", 3},        // latitude out of range
      {">\n1 2\n>\n3 4\n5 6\n", 1},    // a polyline of one point
      {">\n1 2\n3 4\n>\n", 4},         // an empty polyline at the end
  };
  for (const Case& testCase : cases) {
    const auto result = ParseCoastline(testCase.text);
    EXPECT_FALSE(result.data.has_value()) << testCase.text;
    EXPECT_EQ(result.errorLine, testCase.line) << testCase.text;
    EXPECT_FALSE(result.error.empty()) << testCase.text;
  }
}

TEST(CoastlineData, CommittedMapCoversJapanInsideItsFrame) {
  const auto result = ParseCoastline(ReadCommittedCoastline());
  ASSERT_TRUE(result.data.has_value()) << "line " << result.errorLine << ": " << result.error;
  const CoastlineData& data = *result.data;
  EXPECT_GT(data.polylines.size(), 100u);
  EXPECT_GE(data.bounds.west, 120.0);
  EXPECT_LE(data.bounds.east, 150.0);
  EXPECT_GE(data.bounds.south, 22.0);
  EXPECT_LE(data.bounds.north, 48.0);

  // Tokyo lies on Honshu: some polyline's box must hold it, and a point out in the Pacific
  // must lie in no island ring's box.
  const GeoPoint tokyo{139.7, 35.7};
  // Inside the frame checked above, so those bounds alone would not reveal a ring drawn around it.
  const GeoPoint pacific{146.0, 30.0};
  bool tokyoCovered = false;
  bool pacificInRing = false;
  for (const CoastlinePolyline& polyline : data.polylines) {
    tokyoCovered = tokyoCovered || polyline.bounds.Contains(tokyo);
    // Open lines are left out: their boxes may span open sea.
    pacificInRing = pacificInRing || (polyline.IsClosed() && polyline.bounds.Contains(pacific));
  }
  EXPECT_TRUE(tokyoCovered);
  EXPECT_FALSE(pacificInRing);
}

}  // namespace
}  // namespace umbrane
