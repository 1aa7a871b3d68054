// Numbers read from the data files and the header boxes: the leading-number reader, the
// comma-line splitter and the text forms the writers use. Whatever the text, the reader
// gives a finite number or none, and every form the writers make of a number reads back to
// that number within the form's digits.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "core/number_text.h"
#include "core/numeric_rules.h"
#include "core/text_splitting.h"

namespace {

using namespace umbrane;

// |read - written| within the rounding of `digits` significant digits, and the reading's
// own rounding to the nearest double.
bool ReadsBackWithin(std::string_view text, double value, int digits) {
  const std::optional<double> read = ParseLeadingNumber(text);
  if (!read) return false;
  const double tolerance = std::fabs(value) * (0.5 * std::pow(10.0, 1 - digits) + 1.0e-15);
  return std::fabs(*read - value) <= tolerance || *read == value;
}

void CheckWriterForms(double value) {
  // A double's own 15-digit form reads back unless it rounds past the largest double.
  const std::string general = FormatGeneralNumber(value);
  if (std::fabs(value) < 1.0e308) UMBRANE_FUZZ_CHECK(ReadsBackWithin(general, value, 15));
  UMBRANE_FUZZ_CHECK(ParseLeadingNumber(FormatNumberLine(value)) == ParseLeadingNumber(general));
  // The data files' double fields read back as the very value.
  UMBRANE_FUZZ_CHECK(ParseLeadingNumber(FormatExactNumberLine(value)) == value);

  if (IsWithinFloatRange(value)) {
    const float single = static_cast<float>(value);
    // 7 digits of any float stay below the largest float and so read back as a float.
    const std::optional<double> read = ParseLeadingNumber(FormatNumberLine(single));
    UMBRANE_FUZZ_CHECK(read && IsWithinFloatRange(*read));
    UMBRANE_FUZZ_CHECK(ReadsBackWithin(FormatNumberLine(single), single, 7));
    UMBRANE_FUZZ_CHECK(ReadsBackWithin(FormatTextBoxNumber(single), single, 7));
    // The one-decimal field of the data files rounds the float's 7-digit text, so it may
    // lie a half tenth from that text, which lies within 7 digits of the float.
    const std::optional<double> field = ParseLeadingNumber(FormatOneDecimal(single));
    UMBRANE_FUZZ_CHECK(field && IsWithinFloatRange(*field));
    if (std::fabs(single) < 1.0e5f) {
      UMBRANE_FUZZ_CHECK(std::fabs(*field - single) <= 0.05 + std::fabs(single) * 0.5e-6 + 1e-12);
    }
    // What a data file keeps of a float, read back as a float and kept again, is the same
    // text: a save of an opened file changes nothing.
    const auto keptAgain = [](const std::string& text, auto keep) {
      const std::optional<double> again = ParseLeadingNumber(text);
      return again && IsWithinFloatRange(*again) && keep(static_cast<float>(*again)) == text;
    };
    UMBRANE_FUZZ_CHECK(keptAgain(FormatStoredNumberLine(single), [](float v) { return FormatStoredNumberLine(v); }));
    UMBRANE_FUZZ_CHECK(
        keptAgain(FormatStoredTextBoxNumber(single), [](float v) { return FormatStoredTextBoxNumber(v); }));
    UMBRANE_FUZZ_CHECK(keptAgain(FormatStoredWithPattern(single, "####0.0"),
                                 [](float v) { return FormatStoredWithPattern(v, "####0.0"); }));
  }
  // Whole numbers of 16-bit fields: a value within the field's range rounds to within a
  // half, and one beyond it saturates to the nearer end instead of overflowing.
  const std::int16_t whole = RoundHalfEvenToInt16(value);
  constexpr std::int16_t kHighest = std::numeric_limits<std::int16_t>::max();
  constexpr std::int16_t kLowest = std::numeric_limits<std::int16_t>::min();
  if (value > kHighest) {
    UMBRANE_FUZZ_CHECK(whole == kHighest);
  } else if (value < kLowest) {
    UMBRANE_FUZZ_CHECK(whole == kLowest);
  } else {
    UMBRANE_FUZZ_CHECK(std::fabs(whole - value) <= 0.5);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);

  const std::optional<double> value = ParseLeadingNumber(text);
  if (value) {
    UMBRANE_FUZZ_CHECK(std::isfinite(*value));
    CheckWriterForms(*value);
  }
  UMBRANE_FUZZ_CHECK(LeadingNumber(text) == value.value_or(0.0));

  // Comma lines of the data files: the fields never leave the split array, and the readers'
  // fields as views of the line are the same fields.
  SplitItems fields;
  const int last = SplitDataLine(text, ",", fields);
  UMBRANE_FUZZ_CHECK(last == kSplitOverflow || (last >= -1 && last < SplitItems::kCount));
  SplitItemViews views;
  UMBRANE_FUZZ_CHECK(SplitDataLine(text, ",", views) == last);
  for (int i = 0; i < SplitItems::kCount; ++i) UMBRANE_FUZZ_CHECK(views[i] == fields[i]);
  return 0;
}
