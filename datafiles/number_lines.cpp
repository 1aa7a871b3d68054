/*
 * Walks a text held as a view, cutting one line off its front per call, and turns lines into
 * numbers or comma fields; the writer appends lines to a string it owns. The typed Next calls all
 * go through NextLine, then narrow the result with FloatOf, Int16Of or CommaFields, so a failed
 * conversion has already used up its line. Lines and fields point into the caller's text, which
 * must outlive them and the reader.
 */
#include "datafiles/number_lines.h"

#include <cmath>
#include <limits>

#include "core/bounded_file_reading.h"
#include "core/number_text.h"
#include "core/numeric_rules.h"

namespace umbrane {
namespace {

constexpr std::string_view kLineEnd = "\r\n";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Looks at single characters, not their order; it is what makes NextNumber turn down "35.5N",
// which NextLeadingNumber reads as 35.5.
bool IsNumberCharacter(char c) {
  return (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.' || c == 'E' || c == 'e' ||
         c == 'D' || c == 'd';
}

std::optional<double> FiniteOnly(std::optional<double> value) {
  if (!value || !std::isfinite(*value)) return std::nullopt;
  return value;
}

}  // namespace

NumberLineReader::NumberLineReader(std::string_view text) : text_(text) {
  if (text_.substr(0, kByteOrderMark.size()) == kByteOrderMark) text_.remove_prefix(kByteOrderMark.size());
}

std::optional<std::string_view> NumberLineReader::NextLine() {
  // A line end closing the text leaves nothing behind it, so "7\r\n" gives one line, while
  // "\r\n\r\n" gives two empty ones.
  if (text_.empty()) return std::nullopt;
  std::size_t end = 0;
  while (end < text_.size() && text_[end] != '\r' && text_[end] != '\n') ++end;
  const std::string_view line = text_.substr(0, end);
  if (end == text_.size()) {
    text_ = {};
  } else {
    // CR LF must go as a pair: in "7\r\n8" end is 1 and three characters are dropped, leaving "8".
    // Dropping the CR alone would yield an extra empty line and put later reads out of step.
    const bool crlf = text_[end] == '\r' && end + 1 < text_.size() && text_[end + 1] == '\n';
    text_.remove_prefix(end + (crlf ? 2 : 1));
  }
  return line;
}

std::optional<double> NumberLineReader::NextNumber() {
  const auto line = NextLine();
  if (!line) return std::nullopt;
  const std::size_t first = line->find_first_not_of(" \t");
  if (first == std::string_view::npos) return std::nullopt;
  const std::string_view number = line->substr(first, line->find_last_not_of(" \t") - first + 1);
  for (char c : number) {
    if (!IsNumberCharacter(c)) return std::nullopt;
  }
  return FiniteOnly(ParseLeadingNumber(number));
}

std::optional<float> NumberLineReader::NextFloat() { return FloatOf(NextNumber()); }

std::optional<std::int16_t> NumberLineReader::NextInt16() { return Int16Of(NextNumber()); }

std::optional<double> NumberLineReader::NextLeadingNumber() {
  const auto line = NextLine();
  if (!line) return std::nullopt;
  return FiniteOnly(ParseLeadingNumber(*line));
}

std::optional<SplitItemViews> NumberLineReader::NextFields() {
  const auto line = NextLine();
  if (!line) return std::nullopt;
  return CommaFields(*line);
}

std::optional<float> FloatOf(std::optional<double> value) {
  if (!value || !IsWithinFloatRange(*value)) return std::nullopt;
  return static_cast<float>(*value);
}

std::optional<double> DoubleWithinFloatRange(std::optional<double> value) {
  if (!value || !IsWithinFloatRange(*value)) return std::nullopt;
  return value;
}

std::optional<std::int16_t> Int16Of(std::optional<double> value) {
  // NaN would pass both range comparisons below and reach the cast, which is undefined for it.
  if (!value || !std::isfinite(*value)) return std::nullopt;
  // The range is tested after rounding: 32767.4 becomes 32767 and is kept, 32767.5 becomes 32768
  // and is refused. Half to even relies on the default rounding mode.
  const double rounded = std::nearbyint(*value);
  if (rounded < std::numeric_limits<std::int16_t>::min() || rounded > std::numeric_limits<std::int16_t>::max()) {
    return std::nullopt;
  }
  return static_cast<std::int16_t>(rounded);
}

double FieldNumber(const SplitItemViews& fields, int index) { return LeadingNumber(fields[index]); }

std::optional<SplitItemViews> CommaFields(std::string_view line) {
  SplitItemViews fields;
  if (SplitDataLine(line, ",", fields) == kSplitOverflow) return std::nullopt;
  return fields;
}

// A float field is written so that a save of the opened file gives the same text.
void NumberLineWriter::Number(float value) { Line(FormatStoredNumberLine(value)); }
// A double field is written so that it reads back as itself (see FormatExactNumberLine).
void NumberLineWriter::Number(double value) { Line(FormatExactNumberLine(value)); }
void NumberLineWriter::Number(std::int32_t value) { Line(FormatNumberLine(value)); }

void NumberLineWriter::Line(std::string_view text) {
  text_.append(text);
  text_.append(kLineEnd);
}

std::optional<std::string> ReadFileText(const std::string& path) { return ReadBoundedFile(path, kLargestDataFile); }

}  // namespace umbrane
