/*
 * Checks the project file's writer and parser against each other and against fixed text. One group
 * compares the sample project with its exact file lines and reads them back; another starts from a
 * small valid triangle file and varies or damages one spot, expecting either a defined value or a
 * refusal of the whole file. A file on disk and the copying of buildings into a live table are
 * covered at the end. The tests share one zoom table, because the parser takes the scale from it.
 */
#include "mainwindow/planedit/project_file.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "core/startup_tables.h"
#include "mainwindow/planedit/sample_project.h"

namespace umbrane {
namespace {

ZoomTable MainZoomTable() {
  ZoomTable zoom;
  InitDisplayScaleTable(zoom);
  return zoom;
}

// Built on first use and then shared, so references to it stay valid for the whole run.
const ZoomTable& Zoom() {
  static const ZoomTable zoom = MainZoomTable();
  return zoom;
}

// The sample project as the writer must put it on disk, line for line.
std::string SampleFileText() {
  // Nine settings and the building count, six building lines, the slot count, then 37 vertices. An
  // outline ends with a copy of its first vertex: building 0 has slots 0 to 6, and both ends are
  // 15.6,-18.9.
  const char* const lines[] = {
      " 24 ", " 4 ", " 0 ", " 0 ", " 35.5 ", " 139.5 ", " 0 ", " 10 ", " 0 ", " 6 ",
      "0,7,26.4", "7,5,27.3", "12,6,23.3", "18,7,27.2", "25,5,26.9", "30,7,27.0", " 37 ",
      "15.6,-18.9", "14.6,-29.7", "34.3,-31.4", "34.7,-26.8", "37.4,-26.6", "38.0,-21.0",
      "15.6,-18.9", "16.5,-7.1", "15.8,-18.1", "36.5,-20.1", "37.7,-8.5", "16.5,-7.1",
      "12.7,28.2", "18.2,20.7", "35.3,19.9", "39.9,55.0", "15.6,57.3", "12.7,28.2",
      "-31.6,43.3", "-31.8,39.6", "-27.1,39.3", "-28.4,23.4", "-22.1,23.1", "-21.2,43.3",
      "-31.6,43.3", "-38.9,38.0", "-39.6,24.0", "-29.6,23.4", "-28.8,37.3", "-38.9,38.0",
      "-45.1,-22.2", "-26.7,-23.5", "-25.7,-11.3", "-15.6,-12.1", "-17.5,-36.9",
      "-46.2,-34.8", "-45.1,-22.2"};
  std::string text;
  for (const char* line : lines) text += std::string(line) + "\r\n";
  return text;
}

// Floats are compared exactly, without tolerance, so a project passed here must survive the text
// form unchanged.
void ExpectSameProject(const ProjectData& a, const ProjectData& b) {
  EXPECT_EQ(a.gScaleFacterNum, b.gScaleFacterNum);
  EXPECT_EQ(a.gDisplayScaleRate, b.gDisplayScaleRate);
  EXPECT_EQ(a.gOffsetX, b.gOffsetX);
  EXPECT_EQ(a.gOffsetY, b.gOffsetY);
  EXPECT_EQ(a.gCurrentLatitude, b.gCurrentLatitude);
  EXPECT_EQ(a.gCurrentLonditude, b.gCurrentLonditude);
  EXPECT_EQ(a.gHeightOffset, b.gHeightOffset);
  EXPECT_EQ(a.gElevationMask, b.gElevationMask);
  EXPECT_EQ(a.gThresholdGDOP, b.gThresholdGDOP);
  // The counts are asserted because the loops below index both tables by them. A failed assert
  // leaves this helper but not the test that called it.
  ASSERT_EQ(a.buildings.gEachTopAreaNumber, b.buildings.gEachTopAreaNumber);
  ASSERT_EQ(a.buildings.gTopAreaPointTotalNumber, b.buildings.gTopAreaPointTotalNumber);
  for (int k = 0; k < a.buildings.gEachTopAreaNumber; ++k) {
    EXPECT_EQ(a.buildings.gEachTopAreaStartNum[k], b.buildings.gEachTopAreaStartNum[k]) << k;
    EXPECT_EQ(a.buildings.gEachTopAreaPointNum[k], b.buildings.gEachTopAreaPointNum[k]) << k;
    EXPECT_EQ(a.buildings.gFlatTopHeight[k], b.buildings.gFlatTopHeight[k]) << k;
  }
  for (int i = 0; i < a.buildings.gTopAreaPointTotalNumber; ++i) {
    EXPECT_EQ(a.buildings.gGoogleBillTopAreaX[i], b.buildings.gGoogleBillTopAreaX[i]) << i;
    EXPECT_EQ(a.buildings.gGoogleBillTopAreaY[i], b.buildings.gGoogleBillTopAreaY[i]) << i;
  }
}

// A small valid project file with one triangle, to be damaged line by line.
std::string TriangleFile(const std::string& stepLine = " 20 ", const std::string& maskLine = " 10 ") {
  // The triangle takes four slots, the last closing it. The scale line says 2 whatever the step,
  // and a caller's step or mask line brings its own blanks but no line end.
  return stepLine + "\r\n 2 \r\n 0 \r\n 0 \r\n 35.5 \r\n 139.5 \r\n 0 \r\n" + maskLine +
         "\r\n 0 \r\n 1 \r\n0,4,12.5\r\n 4 \r\n0.0,0.0\r\n10.0,0.0\r\n5.0,5.0\r\n0.0,0.0\r\n";
}

TEST(ProjectFile, SampleProjectIsWrittenByteForByte) {
  EXPECT_EQ(FormatProjectText(SampleProjectData()), SampleFileText());
}

TEST(ProjectFile, SampleProjectReadsBackToTheSameTables) {
  const auto read = ParseProjectText(SampleFileText(), Zoom());
  ASSERT_TRUE(read.has_value());
  ExpectSameProject(*read, SampleProjectData());
  // Writing the parsed project again shows that nothing in the text was lost or normalised on the
  // way in.
  EXPECT_EQ(FormatProjectText(*read), SampleFileText());
}

TEST(ProjectFile, ScaleBelowOnePixelIsWrittenWithoutLeadingZeroAndReadsBack) {
  ProjectData project = SampleProjectData();
  project.gScaleFacterNum = 0;
  // The parser replaces the scale by the table's entry for the step, so any other value here would
  // fail the comparison at the end.
  project.gDisplayScaleRate = Zoom().gDisplayScaleTable[0];
  project.gThresholdGDOP = 10;
  // Two decimals show that settings, unlike vertices, are not cut to tenths; -3.25 is exact in
  // binary and compares equal.
  project.gOffsetY = -3.25f;
  const std::string text = FormatProjectText(project);
  // Thirteen characters cover both full lines, 5 and 7 with their line ends, plus the blank that
  // opens the next number.
  EXPECT_EQ(text.substr(0, 13), " 0 \r\n .06 \r\n ");
  // The mask is 10 as well, so the building count 6 is included in the search to pin down the
  // threshold line.
  EXPECT_NE(text.find("\r\n 10 \r\n 6 \r\n"), std::string::npos) << "threshold as a number line";
  const auto read = ParseProjectText(text, Zoom());
  ASSERT_TRUE(read.has_value());
  ExpectSameProject(*read, project);
}

TEST(ProjectFile, MaskIndexIsRoundedHalfToEvenAndRaisedToThree) {
  // The halves go to the even neighbour, down for 10.5 and up for 11.5; 2 and -4 lie below the
  // lowest index, and 30 is the highest one allowed.
  const std::pair<const char*, float> cases[] = {
      {" 2 ", 3.0f}, {" 10.5 ", 10.0f}, {" 11.5 ", 12.0f}, {"-4 ", 3.0f}, {" 30 ", 30.0f}};
  for (const auto& [line, mask] : cases) {
    const auto read = ParseProjectText(TriangleFile(" 20 ", line), Zoom());
    ASSERT_TRUE(read.has_value()) << line;
    EXPECT_EQ(read->gElevationMask, mask) << line;
  }
}

TEST(ProjectFile, ScaleIsAlwaysTheZoomTablesEntryForTheStep) {
  const auto read = ParseProjectText(TriangleFile(" 24 "), Zoom());
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(read->gDisplayScaleRate, 4.0f);  // the file says 2
}

TEST(ProjectFile, FieldsAreReadByTheirLeadingNumbers) {
  std::string text = TriangleFile();
  // The blanks around 0 and 4 are part of the case: comma fields tolerate them, and the absent
  // third field reads as 0.
  text.replace(text.find("0,4,12.5"), 8, " 0 , 4 ");  // no height
  text.replace(text.find("5.0,5.0"), 7, "5.0");      // no y
  const auto read = ParseProjectText(text, Zoom());
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(read->buildings.gEachTopAreaPointNum[0], 4);
  EXPECT_EQ(read->buildings.gFlatTopHeight[0], 0.0f);
  EXPECT_EQ(read->buildings.gGoogleBillTopAreaX[2], 5.0f);
  EXPECT_EQ(read->buildings.gGoogleBillTopAreaY[2], 0.0f);
}

TEST(ProjectFile, OtherLineEndsAndAByteOrderMarkAreAccepted) {
  std::string lf = TriangleFile();
  // Erasing one character at the match removes the CR and leaves the LF; the loop ends when no
  // pair remains.
  for (std::size_t at; (at = lf.find("\r\n")) != std::string::npos;) lf.erase(at, 1);
  std::string cr = TriangleFile();
  for (std::size_t at; (at = cr.find('\n')) != std::string::npos;) cr.erase(at, 1);
  for (const std::string& text : {lf, cr, "\xEF\xBB\xBF" + TriangleFile()}) {
    const auto read = ParseProjectText(text, Zoom());
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->buildings.gTopAreaPointTotalNumber, 4);
  }
}

TEST(ProjectFile, DamagedFilesAreRejectedWhole) {
  // Changes the first match. The searched text must occur in the triangle file, since replace
  // throws when given the position of a failed find.
  auto replaced = [](const std::string& what, const std::string& with) {
    std::string text = TriangleFile();
    text.replace(text.find(what), what.size(), with);
    return text;
  };
  const std::string full = TriangleFile();
  std::string manyFields = "0,4,12.5";
  // Brings the line to 63 fields. The first three are still valid, so the refusal has to come from
  // the field count.
  for (int i = 0; i < 60; ++i) manyFields += ",1";
  // Each text departs from a valid file in one respect, and its label is printed if the parser
  // accepts it. With "0,3,12.5", for instance, the buildings end at slot 3 while the file
  // announces 4 slots.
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
  };
  for (const auto& [what, text] : cases) {
    EXPECT_FALSE(ParseProjectText(text, Zoom()).has_value()) << what;
  }
}

TEST(ProjectFile, ReadsFilesAndFailsOnMissingOnes) {
  const std::string path = ::testing::TempDir() + "planedit_project_test.dat";
  {
    // The inner scope closes the stream, so the text is on disk before it is read. Binary mode
    // stops the platform from altering the CRLF ends.
    std::ofstream out(path, std::ios::binary);
    out << SampleFileText();
  }
  const auto read = ReadProjectFile(path, Zoom());
  ASSERT_TRUE(read.has_value());
  ExpectSameProject(*read, SampleProjectData());
  // Cleans up and also supplies the missing file for the next check.
  std::remove(path.c_str());
  EXPECT_FALSE(ReadProjectFile(path, Zoom()).has_value());
}

TEST(CopyProjectBuildings, ReplacesCountsOutlinesAndHeightsOnly) {
  BuildingTable live;
  // This and the next value belong to fields a project file does not carry, so they must still be
  // there after the copy. The two counts below are deliberately different from the sample's and
  // must be overwritten.
  live.gEachClosedTopAreaSTS.Set(0, 1);
  live.gTopAreaX.Set(3, 99.0f);
  live.gEachTopAreaNumber = 9;
  live.gTopAreaPointTotalNumber = 45;
  const ProjectData sample = SampleProjectData();
  CopyProjectBuildings(sample.buildings, live);
  EXPECT_EQ(live.gEachTopAreaNumber, 6);
  EXPECT_EQ(live.gTopAreaPointTotalNumber, 37);
  // The five buildings before it hold 7, 5, 6, 7 and 5 points, which makes 30.
  EXPECT_EQ(live.gEachTopAreaStartNum[5], 30);
  EXPECT_EQ(live.gFlatTopHeight[0], 26.4f);
  // Slot 36 is the last of the 37, so this shows that the copy reaches the end of the outlines.
  EXPECT_EQ(live.gGoogleBillTopAreaY[36], -22.2f);
  EXPECT_EQ(live.gEachClosedTopAreaSTS[0], 1);
  EXPECT_EQ(live.gTopAreaX[3], 99.0f);
}

}  // namespace
}  // namespace umbrane
