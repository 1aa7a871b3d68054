#pragma once
// Date texts of the computation date: "yyyy/MM/dd" as the date picker writes it. Only real
// calendar dates are accepted, so a computation never runs on a misread date.

#include <optional>
#include <string>
#include <string_view>

namespace umbrane {

struct CalendarDate {
  int year = 0;
  int month = 0;  // 1..12
  int day = 0;    // 1..31

  bool operator==(const CalendarDate&) const = default;
};

// Reads "yyyy/M/d": a four-digit year, one or two digits of month and of day, separated by
// "/", with blanks allowed around the whole text; the date must exist (no 2023/02/29).
std::optional<CalendarDate> ParseDateText(std::string_view text);

// "yyyy/MM/dd", zero-padded.
std::string FormatDateText(const CalendarDate& date);

// Today's local date as "yyyy/MM/dd".
std::string TodayDateText();

// Whole days from 22 December 2007 to the date, negative before it.
long DaysSinceSunEpoch(const CalendarDate& date);

}  // namespace umbrane
