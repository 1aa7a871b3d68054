// The calendar arithmetic of the date picker, kept apart from the widgets so that it can
// be checked without a screen: reading a date text by position, laying a month out on the
// six week rows of the day grid (Sunday first), and deciding which month a picked cell
// belongs to.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace dayplate {

inline constexpr int kWeekRows = 6;     // grid rows 1..6; row 0 is the weekday header
inline constexpr int kWeekColumns = 7;  // column 0 is Sunday
inline constexpr int kFirstListYear = 2001;
inline constexpr int kLastYearWeCanWrite = 9999;  // the date text has four year digits

// The value of the decimal digits at the start of a piece, after any leading blanks;
// 0 when the piece does not start with a digit.
int LeadingNumber(std::u16string_view piece);

struct DateFields {
  int year = 0;
  int month = 0;
  int day = 0;
};

// Reads a date text laid out as yyyy/mm/dd by character position: the year from
// characters 1-4, the month from 6-7 and the day from the last two. A one-digit month
// such as 2005/4/05 still reads, because the digit stops at the "/".
DateFields ReadDateText(std::u16string_view text);

// A month the grid can show: its year fits the four digits of a date text and its
// neighbours' first days are dates.
bool IsDrawableMonth(int year, int month);

bool IsLeapYear(int year);
int DaysInMonth(int year, int month);
// 1 for Sunday to 7 for Saturday, proleptic Gregorian calendar.
int WeekdayOfFirst(int year, int month);

struct YearMonth {
  int year = 0;
  int month = 0;
  bool operator==(const YearMonth&) const = default;
};

YearMonth PreviousMonth(YearMonth shown);
YearMonth NextMonth(YearMonth shown);

enum class MonthPart { Previous, Shown, Next };

struct GridCell {
  int row = 0;  // 1..6
  int column = 0;
  bool operator==(const GridCell&) const = default;
};

struct DayCell {
  int day = 0;
  MonthPart part = MonthPart::Previous;
};

// One drawing of the day grid: what every cell of rows 1..6 holds, and the cells the
// control remembers to read the next click.
struct MonthLayout {
  YearMonth shown;
  std::array<std::array<DayCell, kWeekColumns>, kWeekRows> cells{};  // [row - 1][column]
  GridCell firstDay;      // day 1 of the month shown
  GridCell nextFirstDay;  // day 1 of the following month
  GridCell chosenDay;     // the cell to highlight

  const DayCell& At(GridCell cell) const { return cells[cell.row - 1][cell.column]; }
};

// Lays the month out, starting with the last days of the previous month so that day 1
// falls under its weekday. The chosen day is highlighted where the month has it; a day
// the month lacks (31 after a switch to a 30-day month) is moved to the nearest day the
// month has, so the highlight never lands on an unrelated cell.
MonthLayout LayOutMonth(YearMonth shown, int chosenDay);

// The month a picked cell belongs to, read against the positions of the drawing it was
// picked on: before day 1 in its row is the previous month, from the next month's day 1
// on is the next month, anything else is the month shown.
MonthPart PartOfCell(const MonthLayout& drawn, GridCell cell);
YearMonth MonthOfCell(const MonthLayout& drawn, GridCell cell);

// The date text of the program: four-digit year, "/", two-digit month, "/", two-digit day.
std::string FormatDateText(int year, int month, int day);
// A day as the two-digit text the date text carries ("05").
std::string TwoDigitDay(int day);

// The year list runs from 2001 to the later of 2010 and five years past today's year;
// entry i is the year 2001 + i.
int LastListYear(int todaysYear);
// The list entry of a year, or nothing when the list does not hold it.
std::optional<int> YearListIndex(int year, int entryCount);
std::optional<int> MonthListIndex(int month, int entryCount);

}  // namespace dayplate
