/*
 * Pins down how numbers turn into text and back: general, number-line, text-box and pattern forms
 * for writing, and a parser that takes the number a text begins with. The general form keeps seven
 * significant digits of a float and fifteen of a double, so a longer value does not survive the
 * trip unchanged. The stored forms add digits where seven are not enough, and the last test
 * writes, reads and writes again to show that the text no longer changes.
 */
#include "core/number_text.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <string>

namespace umbrane {
namespace {

// The zero before the point is dropped and negative zero loses its sign. Seven whole digits are
// written out, while an eighth brings the exponent form: 12345678 becomes 1.234568E+07. On the
// small side .0001 stays plain and 0.00001 turns into 1E-05.
TEST(NumberText, GeneralFormOfFloats) {
  struct Case {
    float value;
    const char* expected;
  };
  const Case cases[] = {
      {0.06f, ".06"},         {-0.06f, "-.06"},     {35.5f, "35.5"},      {139.5f, "139.5"},
      {0.0f, "0"},            {-0.0f, "0"},          {30.0f, "30"},        {-12.25f, "-12.25"},
      {35.123456f, "35.12346"}, {1234567.0f, "1234567"}, {12345678.0f, "1.234568E+07"},
      {0.0001f, ".0001"},     {0.00001f, "1E-05"},  {1.1111112f, "1.111111"}, {0.1f, ".1"},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatGeneralNumber(c.value), c.expected) << c.value;
}

TEST(NumberText, GeneralFormOfWholeNumbersAndDoubles) {
  EXPECT_EQ(FormatGeneralNumber(std::int32_t{162}), "162");
  EXPECT_EQ(FormatGeneralNumber(std::int32_t{-1}), "-1");
  EXPECT_EQ(FormatGeneralNumber(0.1), ".1");
  EXPECT_EQ(FormatGeneralNumber(1.0 / 3.0), ".333333333333333");
  EXPECT_EQ(FormatGeneralNumber(10.0), "10");
}

// The first place belongs to the sign, blank when the number is not negative, and one blank
// follows the number. Negative zero counts as not negative.
TEST(NumberText, NumberLines) {
  EXPECT_EQ(FormatNumberLine(0.06f), " .06 ");
  EXPECT_EQ(FormatNumberLine(-0.06f), "-.06 ");
  EXPECT_EQ(FormatNumberLine(35.5f), " 35.5 ");
  EXPECT_EQ(FormatNumberLine(-0.0f), " 0 ");
  EXPECT_EQ(FormatNumberLine(std::int32_t{20}), " 20 ");
  EXPECT_EQ(FormatNumberLine(std::int32_t{-3}), "-3 ");
  EXPECT_EQ(FormatNumberLine(10.0), " 10 ");
}

TEST(NumberText, TextBoxFormKeepsTheZeroBeforeThePoint) {
  EXPECT_EQ(FormatTextBoxNumber(0.06f), "0.06");
  EXPECT_EQ(FormatTextBoxNumber(35.5f), "35.5");
  EXPECT_EQ(FormatTextBoxNumber(0.0f), "0");
  EXPECT_EQ(FormatTextBoxNumber(-0.5f), "-0.5");
  EXPECT_EQ(FormatTextBoxNumber(35.7f), "35.7");
}

// A 0 in the pattern forces a digit and a # shows one only if needed, so 0.5 is .5 under ###.0 but
// 0.5 under ##0.0. Rounding works on the decimal digits: 2.675 gives 2.68 although its binary
// value lies slightly below. A result that rounds to zero loses its minus sign.
TEST(NumberText, PatternsRoundHalvesAwayFromZero) {
  struct Case {
    double value;
    const char* pattern;
    const char* expected;
  };
  const Case cases[] = {
      {12.25, "###0.0", "12.3"},   {-12.25, "###0.0", "-12.3"}, {83.0, "####0.0", "83.0"},
      {0.04, "###0.0", "0.0"},     {-0.04, "###0.0", "0.0"},    {0.5, "###.0", ".5"},
      {0.5, "##0.0", "0.5"},       {35.46, "###.0", "35.5"},    {45.5, "##0", "46"},
      {359.6, "##0", "360"},       {-45.5, "###0", "-46"},      {1961.942269, "###0", "1962"},
      {99999.95, "#####0.0", "100000.0"}, {2.675, "0.00", "2.68"}, {0.0, "###0.0", "0.0"},
      {12.4, "###0", "12"},        {1.25, "0.0#", "1.25"},      {1.2, "0.0#", "1.2"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FormatWithPattern(c.value, c.pattern), c.expected) << c.value << " " << c.pattern;
  }
  EXPECT_EQ(FormatOneDecimal(12.25f), "12.3");
  EXPECT_EQ(FormatOneDecimal(30.0f), "30.0");
  // A float is rounded as its 7-digit text reads, not as its binary value lies.
  EXPECT_EQ(FormatOneDecimal(0.45f), "0.5");
  EXPECT_EQ(FormatOneDecimal(-1234.55f), "-1234.6");
}

// Blanks are skipped even inside a number, so "1 2" reads as 12, and D works as an exponent letter
// like E. Reading stops at a second point, a comma or another letter, and an exponent without
// digits is ignored. A value too small for a double is a valid 0.
TEST(NumberText, LeadingNumberReads) {
  struct Case {
    const char* text;
    double expected;
  };
  const Case cases[] = {
      {"35.5N", 35.5},   {".5", 0.5},        {" .06 ", 0.06},   {"-.06 ", -0.06},  {"162", 162.0},
      {"+7", 7.0},       {"- 5", -5.0},      {"1 2", 12.0},     {"1.2.3", 1.2},    {"1e3", 1000.0},
      {"2.5D-1", 0.25},  {"5e", 5.0},        {"5e+", 5.0},      {"3E 2", 300.0},   {"30.0\r\n", 30.0},
      {"12,5", 12.0},    {"0x1A", 0.0},      {"1e-400", 0.0},   {"\t-3", -3.0},    {"139.5E", 139.5},
  };
  for (const Case& c : cases) {
    const std::optional<double> value = ParseLeadingNumber(c.text);
    ASSERT_TRUE(value.has_value()) << c.text;
    EXPECT_DOUBLE_EQ(*value, c.expected) << c.text;
  }
}

// LeadingNumber gives 0 for these, the same as for a real zero; only ParseLeadingNumber tells the
// two apart. Too large a value, as in 1e999, counts as no number, unlike one that is too small.
TEST(NumberText, TextsWithoutANumber) {
  for (const char* text : {"", " ", "inf", "nan", "-", ".", "N35", "-.", "e5", "1e999", "INF"}) {
    EXPECT_FALSE(ParseLeadingNumber(text).has_value()) << text;
    EXPECT_EQ(LeadingNumber(text), 0.0) << text;
  }
}

// Seven digits keep what a user typed; a float with more digits than that comes back as
// its seven-digit value (35.123456 is saved and read as 35.12346).
TEST(NumberText, WrittenNumbersReadBackToTheSameFloat) {
  EXPECT_EQ(static_cast<float>(LeadingNumber(FormatNumberLine(35.123456f))), 35.12346f);
  // These values need at most seven digits, so the float read back is exactly the one written.
  for (const float value : {0.06f, -0.06f, 35.5f, 139.75f, 1234567.0f, 0.00001f, 2000.0f}) {
    EXPECT_EQ(static_cast<float>(LeadingNumber(FormatNumberLine(value))), value) << value;
    EXPECT_EQ(static_cast<float>(LeadingNumber(FormatTextBoxNumber(value))), value) << value;
  }
}

// The forms a data file keeps: 7 digits for ordinary values, computed ones included (a slant
// distance of 536.312927 m); more only where 7 digits would read back as a neighbouring float
// written differently, as just above 1e28.
TEST(NumberText, StoredFormsKeepSevenDigitsUnlessTheyReadBackAsAnotherText) {
  struct Case {
    float value;
    const char* numberLine;
    const char* textBox;
    const char* oneDecimal;  // "####0.0"
  };
  // The pattern form works from the shortened digits too: 12345678 first becomes 1.234568E+07, so
  // its last places read 680.0. The two values just above 1e28 get an eighth digit.
  const Case cases[] = {
      {0.06f, " .06 ", "0.06", "0.1"},
      {-12.25f, "-12.25 ", "-12.25", "-12.3"},
      {35.123456f, " 35.12346 ", "35.12346", "35.1"},
      {536.312927f, " 536.3129 ", "536.3129", "536.3"},
      {12345678.0f, " 1.234568E+07 ", "1.234568E+07", "12345680.0"},
      {FLT_MAX, " 3.402823E+38 ", "3.402823E+38", "340282300000000000000000000000000000000.0"},
      {1.00000006e28f, " 1.0000001E+28 ", "1.0000001E+28", "10000001000000000000000000000.0"},
      {-1.00000018e28f, "-1.0000002E+28 ", "-1.0000002E+28", "-10000002000000000000000000000.0"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FormatStoredNumberLine(c.value), c.numberLine) << c.value;
    EXPECT_EQ(FormatStoredTextBoxNumber(c.value), c.textBox) << c.value;
    EXPECT_EQ(FormatStoredWithPattern(c.value, "####0.0"), c.oneDecimal) << c.value;
  }
}

// Whatever float is stored, reading the text and storing what was read gives the same text:
// a file saved, opened and saved again does not change. Checked on the floats around every
// power of ten, where 7 digits are least able to tell neighbouring floats apart.
TEST(NumberText, WhatIsStoredReadsBackToTheSameText) {
  // Narrowing to float matters: the parser returns a double, and formatting that would follow the
  // rules for doubles.
  const auto readBack = [](const std::string& text) { return static_cast<float>(LeadingNumber(text)); };
  // From 1e-37 to 1e38 the powers stay within the normal range of a float.
  for (int exponent = -37; exponent <= 38; ++exponent) {
    float value = static_cast<float>(std::pow(10.0, exponent));
    // Starting four floats below the power, the 40 steps that follow end 35 floats above it.
    for (int step = 0; step < 4; ++step) value = std::nextafter(value, 0.0f);
    for (int step = 0; step < 40; ++step, value = std::nextafter(value, FLT_MAX)) {
      for (const float number : {value, -value}) {
        const std::string line = FormatStoredNumberLine(number);
        EXPECT_EQ(FormatStoredNumberLine(readBack(line)), line) << number;
        const std::string box = FormatStoredTextBoxNumber(number);
        EXPECT_EQ(FormatStoredTextBoxNumber(readBack(box)), box) << number;
        // Texts are compared, not values, because the pattern may lose the number: 1e-37 is stored
        // as 0.0, reads back as 0 and is stored as 0.0 again.
        const std::string field = FormatStoredWithPattern(number, "####0.0");
        EXPECT_EQ(FormatStoredWithPattern(readBack(field), "####0.0"), field) << number;
      }
    }
  }
}

}  // namespace
}  // namespace umbrane
