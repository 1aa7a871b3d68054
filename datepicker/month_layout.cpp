/*
 * Reads a date text into numbers and lays a month out as 42 day cells. LayOutMonth builds on the
 * month lengths and the weekday of day 1; PartOfCell and MonthOfCell later judge a cell by the
 * positions it recorded, so they need the layout that was drawn. LayOutMonth does not check its
 * month, which must satisfy IsDrawableMonth beforehand.
 */
#include "datepicker/month_layout.h"

#include <algorithm>
#include <cstdio>

namespace dayplate {

int LeadingNumber(std::u16string_view piece) {
  std::size_t at = 0;
  while (at < piece.size() && piece[at] == u' ') ++at;
  int value = 0;
  // Pieces are at most four characters long, but a caller may pass a longer one: stop
  // before the value could overflow rather than wrap.
  while (at < piece.size() && piece[at] >= u'0' && piece[at] <= u'9' && value < 100000000) {
    // The largest result is 99999999 * 10 + 9 = 999999999, which fits an int.
    value = value * 10 + (piece[at] - u'0');
    ++at;
  }
  return value;
}

namespace {

std::u16string_view Piece(std::u16string_view text, std::size_t from, std::size_t length) {
  // substr throws when it starts past the end, so a short text gives an empty piece, read as 0.
  if (from >= text.size()) return {};
  return text.substr(from, length);
}

}  // namespace

DateFields ReadDateText(std::u16string_view text) {
  DateFields fields;
  fields.year = LeadingNumber(Piece(text, 0, 4));
  fields.month = LeadingNumber(Piece(text, 5, 2));
  // Keeps the subtraction below from wrapping when the text has fewer than two characters.
  const std::size_t dayLength = std::min<std::size_t>(2, text.size());
  fields.day = LeadingNumber(text.substr(text.size() - dayLength));
  return fields;
}

bool IsDrawableMonth(int year, int month) {
  return year >= 1 && year <= kLastYearWeCanWrite && month >= 1 && month <= 12;
}

bool IsLeapYear(int year) {
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int year, int month) {
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month == 2 && IsLeapYear(year)) return 29;
  return kDays[month - 1];
}

int WeekdayOfFirst(int year, int month) {
  // Zeller-style count of days with March as the first month of the year, so the leap
  // day is the last day of the counted year. 1 March of year 0 was a Wednesday.
  const int y = month <= 2 ? year - 1 : year;
  const int m = month <= 2 ? month + 9 : month - 3;  // March = 0 ... February = 11
  // (153 * m + 2) / 5 counts the days before month m: 0 for March, 31 for April, 61 for May. For
  // April 2005 the sum is 732342; with the 3 below it leaves 5 modulo 7, a Friday, returned as 6.
  const long long days = 365LL * y + y / 4 - y / 100 + y / 400 + (153 * m + 2) / 5;
  const int wednesday = 3;  // Sunday = 0
  const int weekdayFromSunday = static_cast<int>((days + wednesday) % 7);
  return weekdayFromSunday + 1;
}

YearMonth PreviousMonth(YearMonth shown) {
  if (shown.month == 1) return {shown.year - 1, 12};
  return {shown.year, shown.month - 1};
}

YearMonth NextMonth(YearMonth shown) {
  if (shown.month == 12) return {shown.year + 1, 1};
  return {shown.year, shown.month + 1};
}

MonthLayout LayOutMonth(YearMonth shown, int chosenDay) {
  MonthLayout layout;
  layout.shown = shown;
  const YearMonth previous = PreviousMonth(shown);
  const int previousLength = DaysInMonth(previous.year, previous.month);
  const int monthLength = DaysInMonth(shown.year, shown.month);
  const int highlightDay = std::clamp(chosenDay, 1, monthLength);

  // April 2005 starts on a Friday (6) after a 31-day month: 31 - 6 + 2 = 27, so row 1 holds 27 to
  // 31, then day 1 in column 5. When day 1 is a Sunday, the first cell switches to the month at
  // once.
  int day = previousLength - WeekdayOfFirst(shown.year, shown.month) + 2;
  MonthPart part = MonthPart::Previous;
  for (int row = 1; row <= kWeekRows; ++row) {
    for (int column = 0; column < kWeekColumns; ++column) {
      if (part == MonthPart::Previous && day > previousLength) {
        part = MonthPart::Shown;
        day = 1;
        layout.firstDay = {row, column};
      } else if (part == MonthPart::Shown && day > monthLength) {
        // Always reached: at most 6 leading days and 31 of the month fill 37 of the 42 cells.
        part = MonthPart::Next;
        day = 1;
        layout.nextFirstDay = {row, column};
      }
      layout.cells[row - 1][column] = {day, part};
      if (part == MonthPart::Shown && day == highlightDay) layout.chosenDay = {row, column};
      ++day;
    }
  }
  return layout;
}

MonthPart PartOfCell(const MonthLayout& drawn, GridCell cell) {
  // Day 1 always falls in row 1, so no earlier row needs a test.
  if (cell.row == drawn.firstDay.row && cell.column < drawn.firstDay.column) {
    return MonthPart::Previous;
  }
  if ((cell.row == drawn.nextFirstDay.row && cell.column >= drawn.nextFirstDay.column) ||
      cell.row > drawn.nextFirstDay.row) {
    return MonthPart::Next;
  }
  return MonthPart::Shown;
}

// At the ends of the range this can give December of year 0 or January of 10000, which
// IsDrawableMonth refuses.
YearMonth MonthOfCell(const MonthLayout& drawn, GridCell cell) {
  switch (PartOfCell(drawn, cell)) {
    case MonthPart::Previous: return PreviousMonth(drawn.shown);
    case MonthPart::Next: return NextMonth(drawn.shown);
    case MonthPart::Shown: break;
  }
  return drawn.shown;
}

std::string FormatDateText(int year, int month, int day) {
  char text[32];
  std::snprintf(text, sizeof text, "%04d/%02d/%02d", year, month, day);
  return text;
}

std::string TwoDigitDay(int day) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d", day);
  return text;
}

int LastListYear(int todaysYear) { return std::max(2010, todaysYear + 5); }

namespace {

std::optional<int> EntryIfHeld(int index, int entryCount) {
  if (index < 0 || index >= entryCount) return std::nullopt;
  return index;
}

}  // namespace

std::optional<int> YearListIndex(int year, int entryCount) {
  // With 10 entries, 2005 gives entry 4, while 2000 and 2011 give nothing.
  return EntryIfHeld(year - kFirstListYear, entryCount);
}

std::optional<int> MonthListIndex(int month, int entryCount) {
  return EntryIfHeld(month - 1, entryCount);
}

}  // namespace dayplate
