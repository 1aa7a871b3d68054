/*
 * Pins the text form and the day arithmetic of calendar dates. Parsing takes slash-separated texts
 * with a four-digit year and a one- or two-digit month and day, and refuses days the calendar does
 * not have. Formatting pads to ten characters, and today's formatted text must parse again.
 */
#include "core/calendar_date.h"

#include <gtest/gtest.h>

namespace umbrane {
namespace {

TEST(CalendarDate, ReadsRealDatesInYearMonthDayForm) {
  struct Case {
    const char* text;
    CalendarDate expected;
  };
  // Blanks around the text are accepted. The year 2000 divides by 400 and keeps its 29 February,
  // while 1900 in the rejection test does not.
  const Case cases[] = {
      {"2007/12/22", {2007, 12, 22}}, {"2024/06/21", {2024, 6, 21}}, {"2024/6/1", {2024, 6, 1}},
      {" 2024/02/29 ", {2024, 2, 29}}, {"2000/02/29", {2000, 2, 29}}, {"1999/12/31", {1999, 12, 31}},
  };
  for (const Case& c : cases) {
    const auto date = ParseDateText(c.text);
    ASSERT_TRUE(date.has_value()) << c.text;
    EXPECT_EQ(*date, c.expected) << c.text;
  }
}

TEST(CalendarDate, RejectsTextsThatAreNotRealDates) {
  for (const char* text : {"", "2023/02/29", "1900/02/29", "2024/13/01", "2024/00/10", "2024/04/31", "2024/1/0",
                           "24/06/21", "20240/6/21", "2024-06-21", "2024/06/21x", "2024/006/21", "2024/06/",
                           "0000/01/01", "2024/06/21 10:00", "令和6/6/21"}) {
    EXPECT_FALSE(ParseDateText(text).has_value()) << text;
  }
}

TEST(CalendarDate, FormatsZeroPadded) {
  EXPECT_EQ(FormatDateText({2024, 6, 1}), "2024/06/01");
  const std::string today = TodayDateText();
  EXPECT_EQ(today.size(), 10u);
  EXPECT_TRUE(ParseDateText(today).has_value()) << today;
}

TEST(CalendarDate, DaysFromTheWinterSolsticeOf2007) {
  EXPECT_EQ(DaysSinceSunEpoch({2007, 12, 22}), 0);
  // Sixteen years to 2023/12/22 give 5844 days with four leap days, and 182 more reach 2024/06/21.
  EXPECT_EQ(DaysSinceSunEpoch({2024, 6, 21}), 6026);
  EXPECT_EQ(DaysSinceSunEpoch({2007, 12, 21}), -1);
  EXPECT_EQ(DaysSinceSunEpoch({2008, 12, 22}), 366);  // 2008 is a leap year
}

}  // namespace
}  // namespace umbrane
