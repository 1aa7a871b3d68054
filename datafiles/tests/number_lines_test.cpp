#include "datafiles/number_lines.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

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
