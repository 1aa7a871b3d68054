#include "datafiles/number_lines.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <optional>
#include <string>

#include "core/testing/scratch_folder.h"
#include "core/testing/scratch_node.h"
#include "core/testing/skipped_case.h"

namespace umbrane {
namespace {

TEST(NumberLineReader, EveryCallTakesOneLineWhateverItsEnd) {
  NumberLineReader lines("\xEF\xBB\xBF 1 \r\n 2 \n 3 \r\r\n35.5N\r\n");
  EXPECT_EQ(lines.NextNumber(), 1.0);
  EXPECT_EQ(lines.NextNumber(), 2.0);
  EXPECT_EQ(lines.NextNumber(), 3.0);
  EXPECT_EQ(lines.NextNumber(), std::nullopt) << "an empty line is no number";
  EXPECT_EQ(lines.NextLeadingNumber(), 35.5) << "a leading number reads where a number line does not";
  EXPECT_EQ(lines.NextLine(), std::nullopt);
}

TEST(NumberLineReader, StrictAndLeadingReadingsOfOneLine) {
  struct Case {
    const char* line;
    std::optional<double> strict;
    std::optional<double> leading;
  };
  const Case cases[] = {
      {" .06 ", 0.06, 0.06},      {"-12.5 ", -12.5, -12.5},  {" 1 2 ", std::nullopt, 12.0},
      {"35.5N", std::nullopt, 35.5}, {" 1E999 ", std::nullopt, std::nullopt},
      {" abc ", std::nullopt, std::nullopt}, {"", std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(NumberLineReader(c.line).NextNumber(), c.strict) << c.line;
    EXPECT_EQ(NumberLineReader(c.line).NextLeadingNumber(), c.leading) << c.line;
  }
}

TEST(NumberLineReader, WholeNumbersRoundHalfToEvenWithinInt16) {
  EXPECT_EQ(Int16Of(2.5), std::int16_t{2});
  EXPECT_EQ(Int16Of(3.5), std::int16_t{4});
  EXPECT_EQ(Int16Of(32767.4), std::int16_t{32767});
  EXPECT_EQ(Int16Of(32767.5), std::nullopt);
  EXPECT_EQ(Int16Of(-32768.0), std::int16_t{-32768});
  EXPECT_EQ(FloatOf(1e39), std::nullopt);
  EXPECT_EQ(FloatOf(-1.5), -1.5f);
}

// Files read from a folder of the test's own, where it may put a device node in a file's place.
class FileTextReading : public testing::ScratchFolderTest {};

// A data file is read whole only up to a few megabytes; anything larger, or a device that
// never ends, is refused as damaged data instead of filling the memory.
TEST_F(FileTextReading, ReadsAtMostTheLargestDataFile) {
  const std::string path = folder_ + "/size_cap.dat";
  struct Case {
    std::size_t size;
    bool read;
  };
  const Case cases[] = {{0, true}, {kLargestDataFile, true}, {kLargestDataFile + 1, false}, {3 * kLargestDataFile, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size);
    {
      std::ofstream out(path, std::ios::binary | std::ios::trunc);
      out << std::string(c.size, ' ');
    }
    const std::optional<std::string> text = ReadFileText(path);
    ASSERT_EQ(text.has_value(), c.read);
    if (text) {
      EXPECT_EQ(text->size(), c.size);
    }
  }
  std::remove(path.c_str());
  // A device that never ends, made here: never the machine's own.
  const testing::ScratchDevice zero(path, testing::ScratchDevice::kZero);
  if (testing::DeviceCaseRuns(zero, "a device that never ends")) {
    EXPECT_FALSE(ReadFileText(zero.Path()).has_value());
  }
  EXPECT_FALSE(ReadFileText(folder_ + "/no_such_folder/x.dat").has_value());
}

// Doubles are written with the digits they need to read back as themselves; 15 digits
// where they suffice, as the platform's line print writes them.
TEST(NumberLineWriter, DoublesReadBackAsThemselves) {
  const std::pair<double, const char*> cases[] = {
      {0.0, " 0 \r\n"},
      {10.0, " 10 \r\n"},
      {-12.5, "-12.5 \r\n"},
      {0.06, " .06 \r\n"},
      {1.7976931348623157e308, " 1.7976931348623157E+308 \r\n"},
      {0.1 + 0.2, " .30000000000000004 \r\n"},
      {3.4028235677973362e38, " 3.4028235677973362E+38 \r\n"},
  };
  for (const auto& [value, line] : cases) {
    NumberLineWriter out;
    out.Number(value);
    EXPECT_EQ(out.Text(), line);
    EXPECT_EQ(NumberLineReader(out.Text()).NextNumber(), value) << line;
  }
}

TEST(NumberLineWriter, EndsEveryLineWithCrLf) {
  NumberLineWriter out;
  out.Number(0.06f);
  out.Number(-12.5);
  out.Number(std::int32_t{24});
  out.Line("0,7,26.4");
  EXPECT_EQ(out.Text(), " .06 \r\n-12.5 \r\n 24 \r\n0,7,26.4\r\n");
}

}  // namespace
}  // namespace umbrane
