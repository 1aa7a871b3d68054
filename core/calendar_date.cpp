/*
 * Turns date texts into calendar fields and back, and counts days by way of std::chrono. Parsing
 * moves one position through the trimmed text, field by field, and must end exactly at its end.
 * Only parsing checks that a date exists; formatting and day counting take the fields as given.
 */
#include "core/calendar_date.h"

#include <chrono>
#include <cstdio>
#include <ctime>

#include "core/blank_trim.h"

namespace umbrane {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Reads between minDigits and maxDigits digits at text[pos]; advances pos.
std::optional<int> ReadDigits(std::string_view text, std::size_t& pos, int minDigits, int maxDigits) {
  int value = 0;
  int count = 0;
  while (pos < text.size() && count < maxDigits && IsDigit(text[pos])) {
    value = value * 10 + (text[pos] - '0');
    ++pos;
    ++count;
  }
  // On failure pos stays past the digits already read, so the caller has to give up rather than
  // retry.
  if (count < minDigits) return std::nullopt;
  return value;
}

std::chrono::sys_days ToDays(const CalendarDate& date) {
  return std::chrono::sys_days{std::chrono::year{date.year} / std::chrono::month{static_cast<unsigned>(date.month)} /
                               std::chrono::day{static_cast<unsigned>(date.day)}};
}

}  // namespace

std::optional<CalendarDate> ParseDateText(std::string_view text) {
  text = TrimBlanks(text);
  std::size_t pos = 0;
  const auto year = ReadDigits(text, pos, 4, 4);
  // The bounds test must precede text[pos++], which also steps over the slash.
  if (!year || pos >= text.size() || text[pos++] != '/') return std::nullopt;
  const auto month = ReadDigits(text, pos, 1, 2);
  if (!month || pos >= text.size() || text[pos++] != '/') return std::nullopt;
  const auto day = ReadDigits(text, pos, 1, 2);
  // In "2024/1/123" the day stops at 12 and the left-over 3 refuses the text.
  if (!day || pos != text.size()) return std::nullopt;

  const std::chrono::year_month_day date{std::chrono::year{*year}, std::chrono::month{static_cast<unsigned>(*month)},
                                         std::chrono::day{static_cast<unsigned>(*day)}};
  // std::chrono accepts year 0, hence the separate test; ok() refuses month 0 and day 0.
  if (*year < 1 || !date.ok()) return std::nullopt;
  return CalendarDate{*year, *month, *day};
}

std::string FormatDateText(const CalendarDate& date) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%04d/%02d/%02d", date.year, date.month, date.day);
  return buffer;
}

std::string TodayDateText() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return FormatDateText(CalendarDate{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday});
}

long DaysSinceSunEpoch(const CalendarDate& date) {
  static const CalendarDate kEpoch{2007, 12, 22};
  // 2008/01/01 gives 10.
  return static_cast<long>((ToDays(date) - ToDays(kEpoch)).count());
}

}  // namespace umbrane
