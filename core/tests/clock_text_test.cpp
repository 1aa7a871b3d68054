/*
 * Checks that seconds since midnight turn into clock text, zero-padded with a colon or unpadded in
 * Japanese, with started minutes cut off.
 */
#include "core/clock_text.h"

#include <gtest/gtest.h>

namespace umbrane {
namespace {

TEST(ClockText, Formats) {
  struct Case {
    double seconds;
    const char* hhmm;
    const char* japanese;
  };
  // 86400 stays 24:00, but 90000 wraps to 01:00 and 172800 to 00:00. 299.9 is 4 minutes 59.9
  // seconds, so rounding would wrongly give 00:05.
  const Case cases[] = {
      {0, "00:00", "0時0分"},        {29100, "08:05", "8時5分"},     {28800, "08:00", "8時0分"},
      {14400, "04:00", "4時0分"},    {43200, "12:00", "12時0分"},    {43500, "12:05", "12時5分"},
      {72000, "20:00", "20時0分"},   {86400, "24:00", "24時0分"},    {90000, "01:00", "1時0分"},
      {172800, "00:00", "0時0分"},   {299.9, "00:04", "0時4分"},     {3659, "01:00", "1時0分"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FormatSecondsHHMM(c.seconds), c.hhmm) << c.seconds;
    EXPECT_EQ(FormatSecondsJapanese(c.seconds), c.japanese) << c.seconds;
  }
}

// A time step is 300 seconds: step 97 is 29100 s.
TEST(ClockText, TimeStepsOfTheHeader) {
  EXPECT_EQ(FormatSecondsJapanese(48 * 300), "4時0分");
  EXPECT_EQ(FormatSecondsJapanese(97 * 300), "8時5分");
  EXPECT_EQ(FormatSecondsJapanese(144 * 300), "12時0分");
  EXPECT_EQ(FormatSecondsJapanese(240 * 300), "20時0分");
}

}  // namespace
}  // namespace umbrane
