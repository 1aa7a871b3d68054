/*
 * Checks the project file's text form in both directions: a project built in memory is formatted
 * and parsed back, and a small hand-written file is altered in one place to see whether the reader
 * accepts it. Parsing takes the zoom table as well as the text and gives an empty result for a
 * file it refuses. The closing tests go through real files on disk and through the copy of parsed
 * buildings into a live table.
 */
#include "datafiles/project_file.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "core/testing/building_table_builder.h"
#include "datafiles/number_lines.h"
#include "project_expectations.h"

namespace umbrane {
namespace {

using testing::ExpectSameProject;
using testing::MainZoom;

// A project of two buildings with every header field set, for write-and-read round trips.
ProjectData TwoBuildingProject() {
  ProjectData project;
  // Step and rate must agree: the reader takes the rate from the zoom table's entry for the step,
  // so a rate other than the 4.0 held at step 24 would not compare equal after reading.
  project.gScaleFacterNum = 24;
  project.gDisplayScaleRate = 4.0f;
  project.gCurrentLatitude = 35.5f;
  project.gCurrentLonditude = 139.5f;
  project.gElevationMask = 10.0f;
  // Both outlines end by repeating their first vertex. They take 4 and 5 slots, so the second
  // building starts at slot 4 and the total is 9.
  testing::AppendBuilding(project.buildings, {{15.6f, -18.9f}, {14.6f, -29.7f}, {34.3f, -31.4f}, {15.6f, -18.9f}}, 26.4f);
  testing::AppendBuilding(project.buildings, {{-45.1f, -22.2f}, {-26.7f, -23.5f}, {-25.7f, -11.3f}, {-15.6f, -12.1f},
                                              {-45.1f, -22.2f}}, 27.0f);
  return project;
}

// A small valid project file with one triangle, to be damaged line by line.
std::string TriangleFile(const std::string& stepLine = " 20 ", const std::string& maskLine = " 10 ") {
  // The lines are step, scale, two offsets, latitude, longitude, height offset, mask, threshold
  // and building count, then start, point count and height of the one building, then the slot
  // total and its four vertices. Tests find their place by searching for pieces of this text, so a
  // change here can break their patterns.
  return stepLine + "\r\n 2 \r\n 0 \r\n 0 \r\n 35.5 \r\n 139.5 \r\n 0 \r\n" + maskLine +
         "\r\n 0 \r\n 1 \r\n0,4,12.5\r\n 4 \r\n0.0,0.0\r\n10.0,0.0\r\n5.0,5.0\r\n0.0,0.0\r\n";
}

TEST(ProjectFile, ScaleBelowOnePixelIsWrittenWithoutLeadingZeroAndReadsBack) {
  ProjectData project = TwoBuildingProject();
  project.gScaleFacterNum = 0;
  project.gDisplayScaleRate = MainZoom().gDisplayScaleTable[0];
  project.gThresholdGDOP = 10;
  project.gOffsetY = -3.25f;
  const std::string text = FormatProjectText(project);
  // The 13 characters are the whole first line (3 and its line end), the whole second (5 and its
  // line end) and the blank that opens the third.
  EXPECT_EQ(text.substr(0, 13), " 0 \r\n .06 \r\n ");
  // The mask is 10 as well, so a search for 10 alone would be met by the mask line. Including the
  // building count 2 that follows pins the match to the threshold.
  EXPECT_NE(text.find("\r\n 10 \r\n 2 \r\n"), std::string::npos) << "threshold as a number line";
  const auto read = ParseProjectText(text, MainZoom());
  ASSERT_TRUE(read.has_value());
  ExpectSameProject(*read, project);
}

TEST(ProjectFile, MaskIndexIsRoundedHalfToEvenAndRaisedToThree) {
  // The two halves go to the even neighbour, 10.5 down to 10 and 11.5 up to 12. Both 2 and -4 end
  // at the lower limit 3, while 30 is the highest mask accepted.
  const std::pair<const char*, float> cases[] = {
      {" 2 ", 3.0f}, {" 10.5 ", 10.0f}, {" 11.5 ", 12.0f}, {"-4 ", 3.0f}, {" 30 ", 30.0f}};
  for (const auto& [line, mask] : cases) {
    const auto read = ParseProjectText(TriangleFile(" 20 ", line), MainZoom());
    ASSERT_TRUE(read.has_value()) << line;
    EXPECT_EQ(read->gElevationMask, mask) << line;
  }
}

TEST(ProjectFile, ScaleIsAlwaysTheZoomTablesEntryForTheStep) {
  const auto read = ParseProjectText(TriangleFile(" 24 "), MainZoom());
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(read->gDisplayScaleRate, 4.0f);  // the file says 2
}

TEST(ProjectFile, FieldsAreReadByTheirLeadingNumbers) {
  std::string text = TriangleFile();
  // The blanks around 0 and 4 must not disturb the numbers. The missing height reads as 0, which
  // can be told from the 12.5 it replaces.
  text.replace(text.find("0,4,12.5"), 8, " 0 , 4 ");  // no height
  text.replace(text.find("5.0,5.0"), 7, "5.0");      // no y
  const auto read = ParseProjectText(text, MainZoom());
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(read->buildings.gEachTopAreaPointNum[0], 4);
  EXPECT_EQ(read->buildings.gFlatTopHeight[0], 0.0f);
  EXPECT_EQ(read->buildings.gGoogleBillTopAreaX[2], 5.0f);
  EXPECT_EQ(read->buildings.gGoogleBillTopAreaY[2], 0.0f);
}

TEST(ProjectFile, OtherLineEndsAndAByteOrderMarkAreAccepted) {
  std::string lf = TriangleFile();
  // Erasing one character at each match removes the carriage return and leaves the line feed. The
  // search starts over until no pair is left.
  for (std::size_t at; (at = lf.find("\r\n")) != std::string::npos;) lf.erase(at, 1);
  std::string cr = TriangleFile();
  for (std::size_t at; (at = cr.find('\n')) != std::string::npos;) cr.erase(at, 1);
  for (const std::string& text : {lf, cr, "\xEF\xBB\xBF" + TriangleFile()}) {
    const auto read = ParseProjectText(text, MainZoom());
    ASSERT_TRUE(read.has_value());
    // The slot total stands after the building line, so it comes out as 4 only if the lines before
    // it were split correctly.
    EXPECT_EQ(read->buildings.gTopAreaPointTotalNumber, 4);
  }
}

TEST(ProjectFile, DamagedFilesAreRejectedWhole) {
  // Only the first occurrence is replaced. If the piece is not in the text, replace throws, so a
  // pattern that no longer fits cannot pass unnoticed as an undamaged file.
  auto replaced = [](const std::string& what, const std::string& with) {
    std::string text = TriangleFile();
    text.replace(text.find(what), what.size(), with);
    return text;
  };
  // The first cut leaves a count of one building with no building line. The second uses rfind
  // because the first and last vertices are the same text; it leaves three vertices where the
  // total says 4.
  const std::string full = TriangleFile();
  std::string manyFields = "0,4,12.5";
  // The line grows to 63 fields, and its first three alone would be valid, so the number of fields
  // is what gets it refused.
  for (int i = 0; i < 60; ++i) manyFields += ",1";
  // Short values such as 0, 1 and 4 occur more than once, so their patterns include neighbouring
  // lines to hit the intended one. The limits are tried from just outside, such as 90.5 for
  // latitude, and 3.5E+38 fits a double but not a float.
  const std::pair<const char*, std::string> cases[] = {
      {"empty file", ""},
      {"ends after the building count", full.substr(0, full.find("0,4,12.5"))},
      {"ends before the last vertex", full.substr(0, full.rfind("0.0,0.0"))},
      {"zoom step 41", TriangleFile(" 41 ")},
      {"negative zoom step", TriangleFile("-1 ")},
      {"zoom step beyond int16", TriangleFile(" 40000 ")},
      {"mask above 30", TriangleFile(" 20 ", " 31 ")},
      {"text on a number line", TriangleFile(" twenty ")},
      {"two numbers on a number line", TriangleFile(" 1 2 ")},
      {"non-finite scale", replaced("\r\n 2 \r\n", "\r\n 1E999 \r\n")},
      {"non-finite height", replaced("12.5", "1E99")},
      {"negative building count", replaced(" 1 \r\n0,4", "-1 \r\n0,4")},
      {"502 buildings", replaced(" 1 \r\n0,4", " 502 \r\n0,4")},
      {"2002 vertex slots", replaced(" 4 \r\n0.0", " 2002 \r\n0.0")},
      {"first slot not 0", replaced("0,4,12.5", "1,4,12.5")},
      {"counts not summing to the slot total", replaced("0,4,12.5", "0,3,12.5")},
      {"stored points beyond int16", replaced("0,4,12.5", "0,99999,12.5")},
      {"more fields than the split buffer", replaced("0,4,12.5", manyFields)},
      {"latitude 1E+30", replaced(" 35.5 ", " 1E+30 ")},
      {"latitude -500", replaced(" 35.5 ", "-500 ")},
      {"latitude 90.5", replaced(" 35.5 ", " 90.5 ")},
      {"longitude 180.5", replaced(" 139.5 ", " 180.5 ")},
      {"longitude -0.1", replaced(" 139.5 ", "-.1 ")},
      {"offset x near the largest double", replaced("\r\n 0 \r\n 0 \r\n 35.5", "\r\n 1.7976931348623157E+308 \r\n 0 \r\n 35.5")},
      {"offset x beyond a float", replaced("\r\n 0 \r\n 0 \r\n 35.5", "\r\n 3.5E+38 \r\n 0 \r\n 35.5")},
      {"GDOP threshold beyond a float", replaced("\r\n 0 \r\n 1 \r\n0,4", "\r\n 1E+300 \r\n 1 \r\n0,4")},
  };
  for (const auto& [what, text] : cases) {
    EXPECT_FALSE(ParseProjectText(text, MainZoom()).has_value()) << what;
  }
}

TEST(ProjectFile, ReadsFilesAndFailsOnMissingOnes) {
  const std::string path = ::testing::TempDir() + "datafiles_project_test.dat";
  const ProjectData project = TwoBuildingProject();
  {
    // Binary mode keeps the written line ends as they are on every platform. The inner block
    // closes the stream, so the text is on disk before it is read.
    std::ofstream out(path, std::ios::binary);
    out << FormatProjectText(project);
  }
  const auto read = ReadProjectFile(path, MainZoom());
  ASSERT_TRUE(read.has_value());
  ExpectSameProject(*read, project);
  // The same project padded past the largest data file is refused before it is read.
  {
    std::ofstream out(path, std::ios::binary | std::ios::app);
    // The padding alone is as long as the limit, so together with the project text already there
    // the file exceeds it.
    out << std::string(kLargestDataFile, '\n');
  }
  EXPECT_FALSE(ReadProjectFile(path, MainZoom()).has_value());
  // Removing the file also sets up the last check, where the same path no longer exists.
  std::remove(path.c_str());
  EXPECT_FALSE(ReadProjectFile(path, MainZoom()).has_value());
}

TEST(CopyProjectBuildings, ReplacesCountsOutlinesAndHeightsOnly) {
  BuildingTable live;
  // The live table starts with values that differ from the project's, so each check below can tell
  // a copied value from one left alone. Slot 3 lies within the 9 slots copied, so its 99 would be
  // lost if gTopAreaX were copied too.
  live.gEachClosedTopAreaSTS.Set(0, 1);
  live.gTopAreaX.Set(3, 99.0f);
  live.gEachTopAreaNumber = 9;
  live.gTopAreaPointTotalNumber = 45;
  ProjectData project = TwoBuildingProject();
  project.buildings.gEachClosedTopAreaSTS.Set(0, 0);
  CopyProjectBuildings(project.buildings, live);
  EXPECT_EQ(live.gEachTopAreaNumber, 2);
  EXPECT_EQ(live.gTopAreaPointTotalNumber, 9);
  EXPECT_EQ(live.gEachTopAreaStartNum[1], 4);
  EXPECT_EQ(live.gFlatTopHeight[0], 26.4f);
  // Slot 8 is the last one in use, the closing vertex of the second building, so this shows that
  // the copy reaches the end.
  EXPECT_EQ(live.gGoogleBillTopAreaY[8], -22.2f);
  EXPECT_EQ(live.gEachClosedTopAreaSTS[0], 1);
  EXPECT_EQ(live.gTopAreaX[3], 99.0f);
}

}  // namespace
}  // namespace umbrane
