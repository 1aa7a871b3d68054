/*
 * Checks the month grid and the date helpers around it with plain values, with no widget or
 * application object. Most grid tests follow one path: a year and month go into LayOutMonth, and
 * the layout that comes back is read cell by cell or handed on to PartOfCell and MonthOfCell.
 * Hand-written months pin the edge shapes, and a sweep against std::chrono covers the rest. The
 * remaining tests take date text, its limits and the list indexes on their own. No test leaves
 * state for another.
 */
#include "datepicker/month_layout.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace dayplate {
namespace {

// The days of one grid row as "27 28 | 1 2 3 4 5": grey days outside the bars would be
// hard to read, so the parts are spelled out: p = previous, s = shown, n = next month.
std::string RowText(const MonthLayout& layout, int row) {
  // Rows count from 1 and columns from 0, so the first cell of the grid is {1, 0} and the last {6,
  // 6}.
  std::string text;
  for (int column = 0; column < kWeekColumns; ++column) {
    const DayCell& cell = layout.At({row, column});
    const char part = cell.part == MonthPart::Previous ? 'p' : cell.part == MonthPart::Shown ? 's' : 'n';
    if (!text.empty()) text += ' ';
    // A char plus a std::string joins text, so 's' and 5 give "s5"; adding the bare day number
    // would add to the character's code instead.
    text += part + std::to_string(cell.day);
  }
  return text;
}

// Both cells follow from the weekday and the length. March 2005 starts on weekday 3, so its 1st is
// in column 2 of row 1; 2 + 31 = 33 cells come before the next month, which is four full rows and
// five cells, hence {5, 5}.
struct MonthCase {
  YearMonth month;
  int weekdayOfFirst;  // 1 = Sunday
  int length;
  GridCell firstDay;
  GridCell nextFirstDay;
  std::vector<std::pair<int, std::string>> rows;  // rows worth reading in full
};

TEST(MonthLayout, LaysOutMonthsSundayFirstWithNeighbouringDays) {
  // The months are picked for their shapes: February 2009 fills exactly four rows and leaves two
  // whole rows to March, December 2005 pushes the next 1st down to row 6, and 2000 and 1900 differ
  // in having a 29 February.
  const std::vector<MonthCase> cases = {
      {{2005, 3}, 3, 31, {1, 2}, {5, 5},
       {{1, "p27 p28 s1 s2 s3 s4 s5"}, {5, "s27 s28 s29 s30 s31 n1 n2"},
        {6, "n3 n4 n5 n6 n7 n8 n9"}}},
      {{2005, 5}, 1, 31, {1, 0}, {5, 3}, {{1, "s1 s2 s3 s4 s5 s6 s7"}}},
      {{2009, 2}, 1, 28, {1, 0}, {5, 0},
       {{4, "s22 s23 s24 s25 s26 s27 s28"}, {5, "n1 n2 n3 n4 n5 n6 n7"},
        {6, "n8 n9 n10 n11 n12 n13 n14"}}},
      {{2004, 2}, 1, 29, {1, 0}, {5, 1}, {{5, "s29 n1 n2 n3 n4 n5 n6"}}},
      {{2005, 12}, 5, 31, {1, 4}, {6, 0}, {{6, "n1 n2 n3 n4 n5 n6 n7"}}},
      {{2003, 1}, 4, 31, {1, 3}, {5, 6}, {{1, "p29 p30 p31 s1 s2 s3 s4"}}},
      {{2001, 1}, 2, 31, {1, 1}, {5, 4}, {{1, "p31 s1 s2 s3 s4 s5 s6"}}},
      {{2010, 12}, 4, 31, {1, 3}, {5, 6}, {{5, "s26 s27 s28 s29 s30 s31 n1"}}},
      {{2000, 2}, 3, 29, {1, 2}, {5, 3}, {{5, "s27 s28 s29 n1 n2 n3 n4"}}},
      {{1900, 2}, 5, 28, {1, 4}, {5, 4}, {{1, "p28 p29 p30 p31 s1 s2 s3"}}},
  };
  for (const MonthCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.month.year << "/" << c.month.month);
    EXPECT_EQ(WeekdayOfFirst(c.month.year, c.month.month), c.weekdayOfFirst);
    EXPECT_EQ(DaysInMonth(c.month.year, c.month.month), c.length);
    const MonthLayout layout = LayOutMonth(c.month, 1);
    EXPECT_EQ(layout.firstDay, c.firstDay);
    EXPECT_EQ(layout.nextFirstDay, c.nextFirstDay);
    for (const auto& [row, text] : c.rows) EXPECT_EQ(RowText(layout, row), text) << "row " << row;
  }
}

TEST(MonthLayout, LeapYearsFollowTheGregorianRule) {
  EXPECT_TRUE(IsLeapYear(2004));
  EXPECT_TRUE(IsLeapYear(2000));
  EXPECT_FALSE(IsLeapYear(1900));
  EXPECT_FALSE(IsLeapYear(2100));
  EXPECT_FALSE(IsLeapYear(2005));
}

// Every month the grid can show, against the standard library's calendar: weekday of the
// first, continuous days across the three parts, and day 1 of the next month in row 5 or 6.
TEST(MonthLayout, AgreesWithTheStandardCalendarForEveryDrawableMonth) {
  using namespace std::chrono;
  // ASSERT ends the test at the first month that disagrees, so one wrong rule does not report a
  // failure for thousands of months.
  for (int y = 1; y <= kLastYearWeCanWrite; ++y) {
    for (int m = 1; m <= 12; ++m) {
      const year_month_day first{year{y}, month{static_cast<unsigned>(m)}, day{1}};
      // c_encoding counts Sunday as 0, while WeekdayOfFirst counts it as 1.
      const int expectedWeekday = static_cast<int>(weekday{sys_days{first}}.c_encoding()) + 1;
      const int expectedLength =
          static_cast<int>(unsigned{year_month_day_last{year{y}, month_day_last{month{static_cast<unsigned>(m)}}}.day()});
      ASSERT_EQ(WeekdayOfFirst(y, m), expectedWeekday) << y << "/" << m;
      ASSERT_EQ(DaysInMonth(y, m), expectedLength) << y << "/" << m;

      const MonthLayout layout = LayOutMonth({y, m}, 1);
      ASSERT_EQ(layout.firstDay, (GridCell{1, expectedWeekday - 1})) << y << "/" << m;
      // Between 0 and 6 grey days and 28 to 31 shown ones put 28 to 37 cells before the next 1st,
      // so it can't fall in another row.
      ASSERT_TRUE(layout.nextFirstDay.row == 5 || layout.nextFirstDay.row == 6) << y << "/" << m;
      const DayCell& last = layout.At({6, 6});
      ASSERT_EQ(last.part, MonthPart::Next);
      // The grid has 6 x 7 = 42 cells, and what the first two parts leave belongs to the next
      // month: for March 2005, 42 - 2 - 31 = 9.
      ASSERT_EQ(last.day, 42 - (expectedWeekday - 1) - expectedLength) << y << "/" << m;
    }
  }
}

TEST(MonthLayout, HighlightsTheChosenDayOrTheMonthsLastDayWhenItLacksIt) {
  // Two grey days and 14 earlier days make 16 cells before the 15th: two full rows and two cells,
  // so row 3, column 2.
  EXPECT_EQ(LayOutMonth({2005, 3}, 15).chosenDay, (GridCell{3, 2}));
  EXPECT_EQ(LayOutMonth({2005, 3}, 1).chosenDay, (GridCell{1, 2}));
  // April has no 31st: its 30th (a Saturday in 2005) is highlighted, not a stray cell.
  EXPECT_EQ(LayOutMonth({2005, 4}, 31).chosenDay, (GridCell{5, 6}));
  // The 30th falls back to 28 February, with 2 + 27 = 29 cells before it. Day 0, below, falls back
  // to the 1st.
  EXPECT_EQ(LayOutMonth({2005, 2}, 30).chosenDay, (GridCell{5, 1}));
  EXPECT_EQ(LayOutMonth({2005, 3}, 0).chosenDay, (GridCell{1, 2}));
}

TEST(DateText, ReadsFieldsByPosition) {
  struct Case {
    std::u16string text;
    int year, month, day;
  };
  // The day is read from the end of the text: the last two characters of "2005/12/5" are "/5",
  // which is no number and gives 0, and a lone "7" serves as both year and day. Full-width digits
  // don't count as digits.
  const std::vector<Case> cases = {
      {u"2005/03/15", 2005, 3, 15}, {u"2005/4/05", 2005, 4, 5},   {u"2006/07/04", 2006, 7, 4},
      {u"2005/12/5", 2005, 12, 0},  {u" 205/ 3/ 7", 205, 3, 7},    {u"abcd/ef/gh", 0, 0, 0},
      {u"", 0, 0, 0},               {u"7", 7, 0, 7},              {u"2005/03/１５", 2005, 3, 0},
  };
  for (const Case& c : cases) {
    const DateFields fields = ReadDateText(c.text);
    EXPECT_EQ(fields.year, c.year) << std::string(c.text.begin(), c.text.end());
    EXPECT_EQ(fields.month, c.month);
    EXPECT_EQ(fields.day, c.day);
  }
  EXPECT_EQ(LeadingNumber(u"  12x"), 12);
  EXPECT_EQ(LeadingNumber(u"x12"), 0);
  // Too many digits must stop at a value that fits an int, not overflow it.
  EXPECT_EQ(LeadingNumber(u"99999999999999999999"), 999999999);
}

// A year or month that ReadDateText could not read arrives as 0, and is refused here.
TEST(DateText, OnlyMonthsWithFourDigitYearsAndRealMonthsAreDrawable) {
  EXPECT_TRUE(IsDrawableMonth(2005, 3));
  EXPECT_TRUE(IsDrawableMonth(1, 1));
  EXPECT_TRUE(IsDrawableMonth(9999, 12));
  EXPECT_FALSE(IsDrawableMonth(0, 12));
  EXPECT_FALSE(IsDrawableMonth(10000, 1));
  EXPECT_FALSE(IsDrawableMonth(2005, 0));
  EXPECT_FALSE(IsDrawableMonth(2005, 13));
}

// The zero padding keeps each field at the place where ReadDateText looks for it.
TEST(DateText, WritesFourDigitYearAndTwoDigitMonthAndDay) {
  EXPECT_EQ(FormatDateText(2005, 2, 27), "2005/02/27");
  EXPECT_EQ(FormatDateText(2000, 12, 31), "2000/12/31");
  EXPECT_EQ(FormatDateText(1, 1, 1), "0001/01/01");
  EXPECT_EQ(TwoDigitDay(5), "05");
  EXPECT_EQ(TwoDigitDay(31), "31");
}

struct PickCase {
  YearMonth shown;
  GridCell cell;
  MonthPart part;
  YearMonth expected;
};

// The day number alone can't tell the month: March 2005 shows a 27 at {1, 0}, which is February's,
// and another at {5, 0}, its own. Rows must be compared before columns, since {6, 0} lies after
// the next 1st at {5, 5} despite its smaller column.
TEST(DayPick, ReadsTheMonthFromTheRegionOfTheCell) {
  const std::vector<PickCase> cases = {
      {{2005, 3}, {1, 0}, MonthPart::Previous, {2005, 2}},  // grey 27
      {{2005, 3}, {1, 2}, MonthPart::Shown, {2005, 3}},     // 1
      {{2005, 3}, {5, 4}, MonthPart::Shown, {2005, 3}},     // 31
      {{2005, 3}, {5, 6}, MonthPart::Next, {2005, 4}},      // grey 2
      {{2005, 3}, {6, 0}, MonthPart::Next, {2005, 4}},      // grey 3, row after day 1
      {{2005, 5}, {1, 0}, MonthPart::Shown, {2005, 5}},     // no grey day before the 1st
      {{2005, 12}, {6, 0}, MonthPart::Next, {2006, 1}},     // year rolls forward
      {{2003, 1}, {1, 1}, MonthPart::Previous, {2002, 12}},  // year rolls back
      {{2001, 1}, {1, 0}, MonthPart::Previous, {2000, 12}},
      {{2010, 12}, {5, 6}, MonthPart::Next, {2011, 1}},
  };
  for (const PickCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.shown.year << "/" << c.shown.month << " cell "
                                    << c.cell.row << "," << c.cell.column);
    const MonthLayout drawn = LayOutMonth(c.shown, 1);
    EXPECT_EQ(PartOfCell(drawn, c.cell), c.part);
    EXPECT_EQ(MonthOfCell(drawn, c.cell), c.expected);
  }
}

TEST(YearList, RunsFrom2001ToFiveYearsPastTodayButAtLeastTo2010) {
  // 2005 is where the two limits meet: 2004 + 5 = 2009 is raised to 2010, and 2006 is the first
  // year to lengthen the list.
  EXPECT_EQ(LastListYear(2005), 2010);
  EXPECT_EQ(LastListYear(2004), 2010);
  EXPECT_EQ(LastListYear(2006), 2011);
  EXPECT_EQ(LastListYear(2026), 2031);

  // The second argument is the number of entries. With 10 of them the list ends at 2010, so 2011
  // would be index 10, one past the end, and gets no index.
  EXPECT_EQ(YearListIndex(2001, 10), 0);
  EXPECT_EQ(YearListIndex(2010, 10), 9);
  EXPECT_EQ(YearListIndex(2000, 10), std::nullopt);
  EXPECT_EQ(YearListIndex(2011, 10), std::nullopt);
  EXPECT_EQ(MonthListIndex(12, 12), 11);
  EXPECT_EQ(MonthListIndex(0, 12), std::nullopt);
  EXPECT_EQ(MonthListIndex(13, 12), std::nullopt);
}

}  // namespace
}  // namespace dayplate
