// The line-data file: the writer's exact bytes, the reader's tolerance of hand-edited and
// damaged files, and the hand-over flag a write leaves.

#include "datafiles/line_data_file.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "core/testing/building_table_builder.h"
#include "core/testing/scratch_folder.h"
#include "core/testing/scratch_node.h"
#include "core/testing/skipped_case.h"
#include "datafiles/number_lines.h"

namespace umbrane {
namespace {

using testing::AppendBuilding;

// Two roofs and one wall line: a rectangle of five stored points and a triangle of four.
constexpr char kTwoRoofFile[] =
    "30\r\n"
    "657,785,-13,1\r\n"
    "600,150,120,36.87\r\n"
    "9\r\n"
    "-120.0,80.0\r\n"
    "-40.0,80.0\r\n"
    "-40.0,20.0\r\n"
    "-120.0,20.0\r\n"
    "-120.0,80.0\r\n"
    "60.0,50.0\r\n"
    "110.0,10.0\r\n"
    "50.0,-5.0\r\n"
    "60.0,50.0\r\n"
    "2\r\n"
    "0.0,5.0,1.0,12.5\r\n"
    "5.0,4.0,1.0,9.0\r\n"
    "1\r\n"
    "-40.0,20.0,-38.0,-25.0,0.0\r\n";

// Adds the write and read calls under test to the tables, so that a case works on one object.
struct LineModel : LineDataModel {
  std::string Written() const { return WriteLineDataText(header, *buildings, *walls); }
  // Returns void because ASSERT_TRUE leaves the function with a plain return. A refused text
  // therefore leaves the model as it was, and the calling test goes on to its own checks.
  void Read(std::string_view text) {
    const std::optional<LineDataRead> read = ReadLineDataText(text);
    ASSERT_TRUE(read.has_value()) << text;
    ApplyLineDataHeader(*read, header);
    ApplyLineDataTables(*read, *buildings, *walls);
  }
};

// Appends one wall line at the index given by the current count, then raises the count. owner ends
// up as the fifth field, the 0.0 in the two-roof file.
void AddWall(WallTable& walls, float topX, float topY, float footX, float footY, std::int16_t owner) {
  const int j = walls.gWallEdgeNumber;
  walls.gFirstWallEdgeX.Set(j, topX);
  walls.gFirstWallEdgeY.Set(j, topY);
  walls.gSecondWallEdgeX.Set(j, footX);
  walls.gSecondWallEdgeY.Set(j, footY);
  walls.gWallEdgefotEachTopArea.Set(j, owner);
  walls.gWallEdgeNumber = static_cast<std::int16_t>(j + 1);
}

// Builds the tables behind kTwoRoofFile, so a value changed here must change there too. Each roof
// repeats its first corner at the end: the rectangle takes slots 0 to 4 and the triangle slots 5
// to 8, hence the total of 9.
LineModel TwoRoofModel() {
  LineModel model;
  model.header = {30.0f, {657, 785, -13, 1}, 600.0f, 150.0f, 120.0f, 36.87f};
  AppendBuilding(*model.buildings, {{-120, 80}, {-40, 80}, {-40, 20}, {-120, 20}, {-120, 80}}, 12.5f,
                 VertexPair::Image);
  AppendBuilding(*model.buildings, {{60, 50}, {110, 10}, {50, -5}, {60, 50}}, 9.0f, VertexPair::Image);
  AddWall(*model.walls, -40, 20, -38, -25, 0);
  return model;
}

// Checks the writer against fixed bytes and the reader against the model, so that matching
// mistakes in both cannot cancel out. Writing the read model again also covers what is not
// compared by name, such as the counts and closed marks.
TEST(LineDataFile, WritesTheTwoRoofFileByteForByteAndReadsItBack) {
  const LineModel model = TwoRoofModel();
  EXPECT_EQ(model.Written(), kTwoRoofFile);

  LineModel read;
  read.Read(kTwoRoofFile);
  EXPECT_EQ(read.header, model.header);
  EXPECT_EQ(read.buildings->gTopAreaX, model.buildings->gTopAreaX);
  EXPECT_EQ(read.buildings->gTopAreaY, model.buildings->gTopAreaY);
  EXPECT_EQ(read.buildings->gEachTopAreaStartNum, model.buildings->gEachTopAreaStartNum);
  EXPECT_EQ(read.buildings->gEachTopAreaPointNum, model.buildings->gEachTopAreaPointNum);
  EXPECT_EQ(read.buildings->gFlatTopHeight, model.buildings->gFlatTopHeight);
  EXPECT_EQ(read.walls->gSecondWallEdgeY[0], -25.0f);
  EXPECT_EQ(read.Written(), kTwoRoofFile);
}

// The number forms, each shown on the line that carries it and read back.
TEST(LineDataFile, NumberForms) {
  struct Case {
    const char* what;
    std::function<void(LineModel&)> set;
    int line;  // 1-based line of the written file
    const char* written;
    std::function<void(const LineModel&)> readBack;
  };
  // Reading gives the value as written, not as set: 45.5 comes back as 46, and 12345678, written
  // with seven digits as 1.234568E+07, comes back as 12345680. An angle of 359.6 is written as 360
  // and stays 360, so a full turn is not folded to 0.
  const std::vector<Case> cases = {
      {"north angle rounds half away from zero", [](LineModel& m) { m.header.gNorthAngle = 45.5f; }, 1, "46",
       [](const LineModel& m) { EXPECT_EQ(m.header.gNorthAngle, 46.0f); }},
      {"north angle just below a full turn", [](LineModel& m) { m.header.gNorthAngle = 359.6f; }, 1, "360",
       [](const LineModel& m) { EXPECT_EQ(m.header.gNorthAngle, 360.0f); }},
      {"vertex halves away from zero", [](LineModel& m) {
         // 12.25 has an exact binary form, so it is a true half: rounding half to even would give
         // 12.2, where the writer must give 12.3.
         m.buildings->gTopAreaX.Set(0, 12.25f);
         m.buildings->gTopAreaY.Set(0, -12.25f);
       },
       5, "12.3,-12.3",
       [](const LineModel& m) {
         EXPECT_EQ(m.buildings->gTopAreaX[0], 12.3f);
         EXPECT_EQ(m.buildings->gTopAreaY[0], -12.3f);
       }},
      {"values rounding to zero carry no sign", [](LineModel& m) {
         // -0.04 rounds to zero from below and must not appear as -0.0. The written text is what
         // proves this, because -0.0f and 0.0f compare equal in the read-back check.
         m.buildings->gTopAreaX.Set(0, -0.04f);
         m.buildings->gTopAreaY.Set(0, 0.04f);
       },
       5, "0.0,0.0",
       [](const LineModel& m) { EXPECT_EQ(m.buildings->gTopAreaX[0], 0.0f); }},
      {"general form keeps seven digits and the zero before the point",
       [](LineModel& m) { m.header = {30.0f, {657, 785, -13, 1}, 589.0f, 160.1795f, 0.5f, -0.25f}; },
       3, "589,160.1795,0.5,-0.25",
       [](const LineModel& m) {
         EXPECT_EQ(m.header.gFlatHeight, 160.1795f);
         EXPECT_EQ(m.header.gSlideAngle, -0.25f);
       }},
      {"large altitudes take an exponent that reads back", [](LineModel& m) { m.header.gSourceHeight = 12345678.0f; }, 3,
       "1.234568E+07,150,120,36.87", [](const LineModel& m) { EXPECT_EQ(m.header.gSourceHeight, 12345680.0f); }},
      {"whole roof fields are written with one decimal", [](LineModel& m) { m.buildings->gFlatTopHeight.Set(1, 83.0f); }, 16,
       "5.0,4.0,1.0,83.0", [](const LineModel& m) { EXPECT_EQ(m.buildings->gEachTopAreaPointNum[1], 4); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LineModel model = TwoRoofModel();
    c.set(model);
    const std::string text = model.Written();
    std::size_t begin = 0;
    for (int line = 1; line < c.line; ++line) begin = text.find("\r\n", begin) + 2;
    EXPECT_EQ(text.substr(begin, text.find("\r\n", begin) - begin), c.written);
    LineModel read;
    read.Read(text);
    c.readBack(read);
  }
}

// The text of the two-roof file with one line replaced (1-based).
std::string WithLine(int line, const std::string& replacement) {
  std::string text = kTwoRoofFile;
  std::size_t begin = 0;
  for (int i = 1; i < line; ++i) begin = text.find("\r\n", begin) + 2;
  return text.replace(begin, text.find("\r\n", begin) - begin, replacement);
}

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  // The search resumes after the inserted text. When "," becomes " ,  " the new text holds a comma
  // itself, and searching from the same place would find it again without end. from must not be
  // empty, as an empty text is found at every position.
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
  return text;
}

// Lines of n vertices "i.0,0.0".
std::string VertexLines(int n) {
  std::string lines;
  for (int i = 0; i < n; ++i) lines += std::to_string(i) + ".0,0.0\r\n";
  return lines;
}

// What the reader makes of hand-edited and damaged files. Each file is read over tables
// that already hold data (sevens everywhere), so "kept" shows as 7.
TEST(LineDataFile, ReaderTolerances) {
  struct Case {
    const char* what;
    std::string text;
    std::function<void(const LineModel&)> check;
  };
  const auto matchesTwoRoofFile = [](const LineModel& m) { EXPECT_EQ(m.Written(), kTwoRoofFile); };
  // A photo box is taken whole or not at all, so a single -10001 leaves all four values at 7,
  // while 10000 and -10000 are still applied. North angles are folded by full turns: 400 gives 40
  // and -30 gives 330.
  const std::vector<Case> cases = {
      {"blanks around fields and lines",
       Replaced(Replaced(kTwoRoofFile, ",", " ,  "), "\r\n", "  \r\n   "), matchesTwoRoofFile},
      {"lone LF line ends", Replaced(kTwoRoofFile, "\r\n", "\n"), matchesTwoRoofFile},
      {"lone CR line ends", Replaced(kTwoRoofFile, "\r\n", "\r"), matchesTwoRoofFile},
      {"a vertex line with four fields sets the plan point", WithLine(5, "-120.0,80.0,3.5,-4.25"),
       [](const LineModel& m) {
         EXPECT_EQ(m.buildings->gFlatTopAreaX[0], 3.5f);
         EXPECT_EQ(m.buildings->gFlatTopAreaY[0], -4.25f);
         EXPECT_EQ(m.buildings->gFlatTopAreaX[1], 0.0f);  // two fields: the plan point is 0
       }},
      {"a count 2.5 reads 2", WithLine(14, "2.5"),
       [](const LineModel& m) { EXPECT_EQ(m.buildings->gEachTopAreaNumber, 2); }},
      {"a negative count reads no lines", "0\r\n657,785,-13,1\r\n1,2,3,4\r\n-3\r\n1\r\n0.0,1.0,1.0,5.0\r\n",
       [](const LineModel& m) {
         // The count becomes 0 rather than -3 and takes no vertex lines, so the next line, 1, is
         // read as the roof count.
         EXPECT_EQ(m.buildings->gTopAreaPointTotalNumber, 0);
         EXPECT_EQ(m.buildings->gEachTopAreaNumber, 1);
         EXPECT_EQ(m.buildings->gFlatTopHeight[0], 5.0f);
       }},
      {"an over-capacity count stores what fits and stays in step",
       "0\r\n657,785,-13,1\r\n1,2,3,4\r\n2005\r\n" + VertexLines(2005) + "1\r\n0.0,4.0,1.0,9.0\r\n0\r\n",
       [](const LineModel& m) {
         // 2005 lines follow, but the table has slots 0 to 2000. The last four must still be read
         // and dropped; otherwise a vertex line would be taken for the roof count and the height 9
         // would not come out.
         EXPECT_EQ(m.buildings->gTopAreaPointTotalNumber, 2001);
         EXPECT_EQ(m.buildings->gTopAreaX[2000], 2000.0f);
         EXPECT_EQ(m.buildings->gEachTopAreaNumber, 1);
         EXPECT_EQ(m.buildings->gFlatTopHeight[0], 9.0f);
         EXPECT_EQ(m.walls->gWallEdgeNumber, 0);
       }},
      {"a roof whose range passes slot 2000 is not stored", WithLine(16, "1990.0,12.0,1.0,9.0"),
       [](const LineModel& m) {
         // Twelve points from 1990 would end at slot 2001, so the entry is skipped and keeps its
         // sevens, yet the roof count stays 2. Eleven points end exactly at slot 2000 and are
         // stored in the next case.
         EXPECT_EQ(m.buildings->gEachTopAreaNumber, 2);
         EXPECT_EQ(m.buildings->gEachTopAreaStartNum[1], 7);
         EXPECT_EQ(m.buildings->gFlatTopHeight[1], 7.0f);
       }},
      {"a roof ending at slot 2000 is stored", WithLine(16, "1990.0,11.0,1.0,9.0"),
       [](const LineModel& m) { EXPECT_EQ(m.buildings->gEachTopAreaStartNum[1], 1990); }},
      {"a roof with a negative start is not stored", WithLine(16, "-1.0,4.0,1.0,9.0"),
       [](const LineModel& m) { EXPECT_EQ(m.buildings->gEachTopAreaStartNum[1], 7); }},
      {"an integer field beyond 16 bits keeps its target", WithLine(18, "-40.0,20.0,-38.0,-25.0,40000.0"),
       [](const LineModel& m) {
         // 40000 exceeds the int16 limit of 32767. That field is skipped, but the line's first
         // coordinate is still stored.
         EXPECT_EQ(m.walls->gWallEdgefotEachTopArea[0], 7);
         EXPECT_EQ(m.walls->gFirstWallEdgeX[0], -40.0f);
       }},
      {"a float field beyond the float range keeps its target", WithLine(3, "600,1e39,120,36.87"),
       [](const LineModel& m) {
         EXPECT_EQ(m.header.gFlatHeight, 7.0f);
         EXPECT_EQ(m.header.gSlideAngle, 36.87f);
       }},
      {"a photo box of size 0 is not applied", WithLine(2, "0,0,0,0"),
       [](const LineModel& m) { EXPECT_EQ(m.header.photoBox, (PhotoBoxPlacement{7, 7, 7, 7})); }},
      {"a huge photo box is not applied", WithLine(2, "1e9,785,-13,1"),
       [](const LineModel& m) { EXPECT_EQ(m.header.photoBox, (PhotoBoxPlacement{7, 7, 7, 7})); }},
      {"a photo box far outside its frame is not applied", WithLine(2, "657,785,-10001,1"),
       [](const LineModel& m) { EXPECT_EQ(m.header.photoBox, (PhotoBoxPlacement{7, 7, 7, 7})); }},
      {"the largest photo box is applied", WithLine(2, "10000,10000,-10000,10000"),
       [](const LineModel& m) { EXPECT_EQ(m.header.photoBox, (PhotoBoxPlacement{10000, 10000, -10000, 10000})); }},
      {"a north angle past a full turn is brought within one", WithLine(1, "400"),
       [](const LineModel& m) { EXPECT_EQ(m.header.gNorthAngle, 40.0f); }},
      {"a negative north angle is brought within a turn", WithLine(1, "-30"),
       [](const LineModel& m) { EXPECT_EQ(m.header.gNorthAngle, 330.0f); }},
      {"a north angle too large for a number reads 0", WithLine(1, "1e999"),
       [](const LineModel& m) { EXPECT_EQ(m.header.gNorthAngle, 0.0f); }},
      {"a text without a number reads 0", WithLine(15, "abc,5.0,,12.5"),
       [](const LineModel& m) {
         // A field with no number in it sets 0 and so overwrites the 7, unlike the 40000 and 1e39
         // above, which leave the old value. The start becomes 0 from "abc" and the closed mark 0
         // from the empty third field.
         EXPECT_EQ(m.buildings->gEachTopAreaStartNum[0], 0);
         EXPECT_EQ(m.buildings->gEachClosedTopAreaSTS[0], 0);
       }},
      {"a file cut short keeps the entries it has", "0\r\n657,785,-13,1\r\n1,2,3,4\r\n3\r\n1.0,2.0\r\n",
       [](const LineModel& m) {
         // The file announces three vertices and holds one. The total is set to the one found,
         // slot 1 keeps its 7, and the roof and wall counts, whose lines are gone, read 0.
         EXPECT_EQ(m.buildings->gTopAreaPointTotalNumber, 1);
         EXPECT_EQ(m.buildings->gTopAreaX[1], 7.0f);
         EXPECT_EQ(m.buildings->gEachTopAreaNumber, 0);
         EXPECT_EQ(m.walls->gWallEdgeNumber, 0);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LineModel model;
    // The filler is 7 because with 0 a stored zero could not be told from an untouched entry.
    model.header = {7, {7, 7, 7, 7}, 7, 7, 7, 7};
    for (auto* column : {&model.buildings->gTopAreaX, &model.buildings->gTopAreaY, &model.buildings->gFlatTopAreaX,
                         &model.buildings->gFlatTopAreaY}) {
      column->Fill(7.0f);
    }
    model.buildings->gFlatTopHeight.Fill(7.0f);
    for (auto* column : {&model.buildings->gEachTopAreaStartNum, &model.buildings->gEachTopAreaPointNum,
                         &model.buildings->gEachClosedTopAreaSTS}) {
      column->Fill(7);
    }
    model.walls->gWallEdgefotEachTopArea.Fill(7);
    model.Read(c.text);
    c.check(model);
  }
}

// Bytes of no line-data file: a fixed pseudo-random run that does not begin with a digit.
std::string RandomBytes(std::size_t count) {
  std::string bytes;
  std::uint32_t state = 0x2545F491u;
  while (bytes.size() < count) {
    // Unsigned arithmetic wraps at 32 bits, which this generator relies on. The top byte is taken
    // because the low bits of such a generator repeat after short periods.
    state = state * 1664525u + 1013904223u;
    bytes.push_back(static_cast<char>(state >> 24));
  }
  // Keeps the text from beginning with a digit by chance; count must therefore be at least 1.
  bytes[0] = '\xA7';
  return bytes;
}

// Only a text whose first two lines are numbers as the writer makes them (the north angle,
// then the photo box's four fields) holds line data; anything else is refused whole, so that
// opening it empties nothing. Past those two lines a damaged file is read for what it holds.
TEST(LineDataFile, ATextWithoutLineDataIsRefused) {
  struct Case {
    const char* what;
    std::string text;
    bool read;
  };
  using namespace std::string_literals;
  // The s suffix keeps a literal's full length; as plain C strings the picture headers would end
  // at their first zero byte. The project file fails at its second line, which has one field where
  // the photo box needs four. 1e999 still counts as a number by its form, so that file is read.
  const std::vector<Case> cases = {
      {"an empty file", "", false},
      {"random bytes", RandomBytes(4096), false},
      {"a JPEG picture renamed", "\xFF\xD8\xFF\xE0\x00\x10JFIF\x00\x01\x01\x00\x00\x01"s + RandomBytes(512), false},
      {"a PNG picture renamed", "\x89PNG\r\n\x1A\n\x00\x00\x00\rIHDR"s + RandomBytes(512), false},
      {"a BMP picture renamed", "BM6\x10\x0E\x00\x00\x00\x00\x006\x00\x00\x00"s + RandomBytes(512), false},
      {"a project file of the main window", " 24 \r\n 4 \r\n 0 \r\n 0 \r\n 35.5 \r\n 139.5 \r\n", false},
      {"a text of words", "北緯35度\r\n東経139度\r\n", false},
      {"an angle with a word", "30度\r\n657,785,-13,1\r\n", false},
      {"an angle and no photo box", "30\r\n", false},
      {"a photo box short of a field", "30\r\n657,785,-13\r\n600,150,120,36.87\r\n", false},
      {"a photo box with a word", "30\r\n657,785,top,1\r\n", false},
      {"the two-roof file", kTwoRoofFile, true},
      {"blanks and a byte-order mark", "\xEF\xBB\xBF 30 \r\n 657 , 785 , -13 , 1 \r\n", true},
      {"numbers too large for their fields", "1e999\r\n1e9,785,-1.5E+04,1\r\n", true},
      {"damaged after the photo box", "30\r\n657,785,-13,1\r\n"s + RandomBytes(512), true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ReadLineDataText(c.text).has_value(), c.read) << c.what;
  }
}

// Files read from a folder of the test's own, where it may put a device node in a file's place.
class LineDataFileOnDisk : public testing::ScratchFolderTest {};

TEST_F(LineDataFileOnDisk, AFileThatCannotBeReadIsRefused) {
  EXPECT_FALSE(ReadLineDataFile("/nonexistent/folder/lines.dat").has_value());
  EXPECT_FALSE(ReadLineDataFile(folder_).has_value());

  // The two-roof file reads; padded past the largest data file, it is refused unread.
  const std::string path = folder_ + "/lines.dat";
  { std::ofstream(path, std::ios::binary) << kTwoRoofFile; }
  EXPECT_TRUE(ReadLineDataFile(path).has_value());
  { std::ofstream(path, std::ios::binary | std::ios::app) << std::string(kLargestDataFile, '\n'); }
  // The file now holds the two-roof text plus kLargestDataFile line ends. It still begins with
  // valid line data, so the size alone is the reason for the refusal.
  EXPECT_FALSE(ReadLineDataFile(path).has_value());
  // Frees the path, because the device node is made under the same name.
  std::filesystem::remove(path);
  // A device that never ends, made here: never the machine's own.
  const testing::ScratchDevice zero(path, testing::ScratchDevice::kZero);
  if (testing::DeviceCaseRuns(zero, "a device that never ends")) {
    EXPECT_FALSE(ReadLineDataFile(zero.Path()).has_value());
  }
}

// Each check alters the state before it: two roofs give 0, a third gives -1, and without a wall
// the flag is 0 again. The wall is then put back, so that the last 0 comes from the vertex total
// alone.
TEST(LineDataFile, AWriteMarksTheHandOverCopyReadyOnlyWithMoreThanTwoRoofsAndAWall) {
  LineModel model = TwoRoofModel();
  EXPECT_EQ(LineDataReadyFlagAfterWrite(*model.buildings, *model.walls), 0);
  AppendBuilding(*model.buildings, {{0, 0}, {10, 0}, {10, 10}, {0, 0}}, 5.0f, VertexPair::Image);
  EXPECT_EQ(LineDataReadyFlagAfterWrite(*model.buildings, *model.walls), -1);
  model.walls->gWallEdgeNumber = 0;
  EXPECT_EQ(LineDataReadyFlagAfterWrite(*model.buildings, *model.walls), 0);
  model.walls->gWallEdgeNumber = 1;
  model.buildings->gTopAreaPointTotalNumber = 0;
  EXPECT_EQ(LineDataReadyFlagAfterWrite(*model.buildings, *model.walls), 0);
}

}  // namespace
}  // namespace umbrane
