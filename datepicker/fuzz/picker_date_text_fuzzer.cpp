// Date texts handed to the date picker's Value (UTF-16, read by character position). Any
// text reads without fault; a month the picker can draw lays out as 42 day cells with day 1
// of the month and of the next one where the layout says, and the date of every cell the
// picker lets the user pick writes as a text that reads back as the same date.

#include <cstddef>
#include <cstdint>
#include <string>

#include "datepicker/month_layout.h"
#include "fuzz_check.h"

namespace {

using namespace dayplate;

void CheckLayout(const MonthLayout& layout) {
  const YearMonth shown = layout.shown;
  UMBRANE_FUZZ_CHECK(layout.At(layout.firstDay).day == 1 && layout.At(layout.firstDay).part == MonthPart::Shown);
  UMBRANE_FUZZ_CHECK(layout.At(layout.nextFirstDay).day == 1 &&
                     layout.At(layout.nextFirstDay).part == MonthPart::Next);
  UMBRANE_FUZZ_CHECK(layout.At(layout.chosenDay).part == MonthPart::Shown);
  int shownDays = 0;
  for (int row = 1; row <= kWeekRows; ++row) {
    for (int column = 0; column < kWeekColumns; ++column) {
      const GridCell cell{row, column};
      const DayCell& day = layout.At(cell);
      UMBRANE_FUZZ_CHECK(day.day >= 1 && day.day <= 31);
      UMBRANE_FUZZ_CHECK(PartOfCell(layout, cell) == day.part);
      if (day.part == MonthPart::Shown) UMBRANE_FUZZ_CHECK(day.day == ++shownDays);
      // A pick in a month beyond the four year digits is ignored by the picker.
      const YearMonth month = MonthOfCell(layout, cell);
      if (!IsDrawableMonth(month.year, month.month)) continue;
      const std::string text = FormatDateText(month.year, month.month, day.day);
      const std::u16string wide(text.begin(), text.end());
      const DateFields back = ReadDateText(wide);
      UMBRANE_FUZZ_CHECK(back.year == month.year && back.month == month.month && back.day == day.day);
    }
  }
  UMBRANE_FUZZ_CHECK(shownDays == DaysInMonth(shown.year, shown.month));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::u16string text;
  for (std::size_t i = 0; i + 1 < size; i += 2) {
    text.push_back(static_cast<char16_t>(data[i] | (data[i + 1] << 8)));
  }
  const DateFields fields = ReadDateText(text);
  UMBRANE_FUZZ_CHECK(fields.year >= 0 && fields.month >= 0 && fields.day >= 0);
  if (!IsDrawableMonth(fields.year, fields.month)) return 0;
  CheckLayout(LayOutMonth({fields.year, fields.month}, fields.day));
  return 0;
}
