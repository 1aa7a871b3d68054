#include "core/number_text.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <system_error>

#include "core/numeric_rules.h"

namespace umbrane {
namespace {

constexpr int kFloatDigits = 7;
constexpr int kDoubleDigits = 15;
constexpr int kExactDoubleDigits = 17;  // enough for every double to read back as itself
constexpr int kExactFloatDigits = 9;    // enough for every float to read back as itself

// The value in "%G" style with the given significant digits; negative zero reads as "0".
std::string SignificantText(double value, int digits) {
  if (value == 0.0) return "0";
  char buffer[64];
  if (!std::isfinite(value)) {
    std::snprintf(buffer, sizeof buffer, "%.*G", digits, value);
    return buffer;
  }
  // to_chars writes what printf's "%.*g" writes, many times faster: every number of a data
  // file passes here when it is saved.
  const char* const end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, digits).ptr;
  std::string text(static_cast<const char*>(buffer), end);
  for (char& c : text) {
    if (c == 'e') c = 'E';
  }
  return text;
}

// Drops the zero before the point: "0.06" -> ".06", "-0.5" -> "-.5".
std::string WithoutZeroBeforePoint(std::string text) {
  const std::size_t digit = (!text.empty() && text[0] == '-') ? 1 : 0;
  if (text.size() > digit + 1 && text[digit] == '0' && text[digit + 1] == '.') text.erase(digit, 1);
  return text;
}

std::string NumberLine(const std::string& general, bool negative) {
  return (negative ? "" : " ") + general + " ";
}

// Adds one to a string of decimal digits: "199" -> "200", "99" -> "100".
void IncrementDigits(std::string& digits) {
  for (std::size_t i = digits.size(); i-- > 0;) {
    if (digits[i] != '9') {
      ++digits[i];
      return;
    }
    digits[i] = '0';
  }
  digits.insert(digits.begin(), '1');
}

// |value| x 10^decimals rounded to a whole number with halves away from zero, as a digit
// string. The value is first written with its own count of significant digits, and the
// rounding is done on those decimal digits.
std::string ScaledMagnitudeDigits(double value, int significantDigits, int decimals) {
  // to_chars writes what printf's "%.*e" writes: d.ddddddde+XX, or de+XX with one digit.
  char buffer[64];
  char* const end = std::to_chars(buffer, buffer + sizeof buffer - 1, std::fabs(value),
                                  std::chars_format::scientific, significantDigits - 1)
                        .ptr;
  *end = '\0';
  const char* const e = std::strchr(buffer, 'e');
  std::string mantissa(buffer, static_cast<std::size_t>(e - buffer));
  if (mantissa.size() > 1) mantissa.erase(1, 1);
  const int exponent = std::atoi(e + 1);
  // mantissa[k] stands for 10^(exponent - k); after scaling, the first `kept` digits form
  // the whole part.
  const long long kept = static_cast<long long>(exponent) + decimals + 1;
  const long long available = static_cast<long long>(mantissa.size());
  if (kept <= 0) return (kept == 0 && mantissa[0] >= '5') ? "1" : "0";
  if (kept >= available) return mantissa + std::string(static_cast<std::size_t>(kept - available), '0');
  std::string whole = mantissa.substr(0, static_cast<std::size_t>(kept));
  if (mantissa[static_cast<std::size_t>(kept)] >= '5') IncrementDigits(whole);
  return whole;
}

struct PatternShape {
  int minimumIntegerDigits = 0;
  int requiredDecimals = 0;
  int maximumDecimals = 0;
};

PatternShape ReadPattern(std::string_view pattern) {
  PatternShape shape;
  bool afterPoint = false;
  for (const char c : pattern) {
    if (c == '.') {
      afterPoint = true;
    } else if (afterPoint) {
      ++shape.maximumDecimals;
      if (c == '0') shape.requiredDecimals = shape.maximumDecimals;
    } else if (c == '0') {
      ++shape.minimumIntegerDigits;
    }
  }
  return shape;
}

std::string FormatPattern(double value, int significantDigits, std::string_view pattern) {
  if (!std::isfinite(value)) return SignificantText(value, significantDigits);
  const PatternShape shape = ReadPattern(pattern);
  std::string digits = ScaledMagnitudeDigits(value, significantDigits, shape.maximumDecimals);

  const std::size_t decimals = static_cast<std::size_t>(shape.maximumDecimals);
  if (digits.size() < decimals + 1) digits.insert(0, decimals + 1 - digits.size(), '0');
  std::string integerPart = digits.substr(0, digits.size() - decimals);
  std::string fraction = digits.substr(digits.size() - decimals);

  const bool isZero = digits.find_first_not_of('0') == std::string::npos;
  integerPart.erase(0, std::min(integerPart.find_first_not_of('0'), integerPart.size()));
  if (integerPart.size() < static_cast<std::size_t>(shape.minimumIntegerDigits)) {
    integerPart.insert(0, static_cast<std::size_t>(shape.minimumIntegerDigits) - integerPart.size(), '0');
  }
  while (fraction.size() > static_cast<std::size_t>(shape.requiredDecimals) && fraction.back() == '0') {
    fraction.pop_back();
  }

  std::string text = (value < 0.0 && !isZero) ? "-" : "";
  text += integerPart;
  if (!fraction.empty()) text += "." + fraction;
  return text;
}

// The float a file reader takes from a text; nothing beyond the float range.
std::optional<float> FloatReadFrom(const std::string& text) {
  const std::optional<double> value = ParseLeadingNumber(text);
  if (!value || !IsWithinFloatRange(*value)) return std::nullopt;
  return static_cast<float>(*value);
}

// The text of a float with the given significant digits, in one of the stored forms.
template <typename FormatWithDigits>
std::string StoredText(float value, FormatWithDigits format) {
  std::string text = format(value, kFloatDigits);
  if (!std::isfinite(value)) return text;
  const std::optional<float> readBack = FloatReadFrom(text);
  if (readBack && (*readBack == value || format(*readBack, kFloatDigits) == text)) return text;
  for (int digits = kFloatDigits + 1; digits <= kExactFloatDigits; ++digits) {
    std::string more = format(value, digits);
    if (FloatReadFrom(more) == value) return more;
  }
  return text;
}

bool IsIgnoredBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A text that is one number as from_chars reads it, and nothing else ("12.5", "-.06",
// "1.234568E+07"): what every writer of the program makes, read at once. Anything else
// (blanks, a "+" or "D", trailing text, an empty exponent, a value beyond the range) gets
// nothing here and takes the general way.
std::optional<double> WholeTextNumber(std::string_view text) {
  if (text.empty()) return std::nullopt;
  const char first = text[0] == '-' && text.size() > 1 ? text[1] : text[0];
  if (!IsDigit(first) && first != '.') return std::nullopt;  // from_chars would take "inf"
  double value = 0.0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace

std::string FormatGeneralNumber(float value) {
  return WithoutZeroBeforePoint(SignificantText(value, kFloatDigits));
}
std::string FormatGeneralNumber(double value) {
  return WithoutZeroBeforePoint(SignificantText(value, kDoubleDigits));
}
std::string FormatGeneralNumber(std::int32_t value) { return std::to_string(value); }

std::string FormatNumberLine(float value) { return NumberLine(FormatGeneralNumber(value), value < 0.0f); }
std::string FormatNumberLine(double value) { return NumberLine(FormatGeneralNumber(value), value < 0.0); }
std::string FormatNumberLine(std::int32_t value) { return NumberLine(FormatGeneralNumber(value), value < 0); }

std::string FormatExactNumberLine(double value) {
  std::string general = FormatGeneralNumber(value);
  for (int digits = kDoubleDigits + 1; digits <= kExactDoubleDigits; ++digits) {
    if (!std::isfinite(value) || ParseLeadingNumber(general) == value) break;
    general = WithoutZeroBeforePoint(SignificantText(value, digits));
  }
  return NumberLine(general, value < 0.0);
}

std::string FormatTextBoxNumber(float value) { return SignificantText(value, kFloatDigits); }

std::string FormatStoredNumberLine(float value) {
  const std::string general = StoredText(
      value, [](float v, int digits) { return WithoutZeroBeforePoint(SignificantText(v, digits)); });
  return NumberLine(general, value < 0.0f);
}

std::string FormatStoredTextBoxNumber(float value) {
  return StoredText(value, [](float v, int digits) { return SignificantText(v, digits); });
}

std::string FormatStoredWithPattern(float value, std::string_view pattern) {
  return StoredText(value, [pattern](float v, int digits) { return FormatPattern(v, digits, pattern); });
}
std::string FormatTextBoxNumber(double value) { return SignificantText(value, kDoubleDigits); }

std::string FormatWithPattern(double value, std::string_view pattern) {
  return FormatPattern(value, kDoubleDigits, pattern);
}
std::string FormatWithPattern(float value, std::string_view pattern) {
  return FormatPattern(value, kFloatDigits, pattern);
}

std::optional<double> ParseLeadingNumber(std::string_view text) {
  if (const std::optional<double> value = WholeTextNumber(text)) return value;
  // Gather the number's characters, skipping blanks, into a form from_chars reads; it does
  // not depend on the process locale, which a GUI toolkit may have changed. The gathered
  // form is never longer than the text, and each reader of a data file parses every field,
  // so it is written into one buffer of that size.
  std::string number(text.size(), '\0');
  std::size_t length = 0;
  std::size_t i = 0;
  auto skipBlanks = [&] {
    while (i < text.size() && IsIgnoredBlank(text[i])) ++i;
  };
  skipBlanks();
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    if (text[i] == '-') number[length++] = '-';
    ++i;
  }
  bool sawDigit = false;
  bool sawPoint = false;
  long long wholeDigits = 0;  // digits before the point, leading zeros not counted
  for (;; ++i) {
    skipBlanks();
    if (i >= text.size()) break;
    const char c = text[i];
    if (IsDigit(c)) {
      sawDigit = true;
      if (!sawPoint && (wholeDigits > 0 || c != '0')) ++wholeDigits;
      number[length++] = c;
    } else if (c == '.' && !sawPoint) {
      sawPoint = true;
      number[length++] = c;
    } else {
      break;
    }
  }
  if (!sawDigit) return std::nullopt;

  long long decimalExponent = 0;
  // An exponent counts only when at least one digit follows its letter and sign.
  if (i < text.size() && (text[i] == 'E' || text[i] == 'e' || text[i] == 'D' || text[i] == 'd')) {
    const std::size_t mantissaLength = length;
    std::size_t j = i + 1;
    number[length++] = 'e';
    while (j < text.size() && IsIgnoredBlank(text[j])) ++j;
    bool negative = false;
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) {
      negative = text[j] == '-';
      number[length++] = text[j];
      ++j;
    }
    bool exponentDigit = false;
    long long exponentValue = 0;
    for (;; ++j) {
      while (j < text.size() && IsIgnoredBlank(text[j])) ++j;
      if (j >= text.size() || !IsDigit(text[j])) break;
      exponentDigit = true;
      number[length++] = text[j];
      if (exponentValue < 100000) exponentValue = exponentValue * 10 + (text[j] - '0');
    }
    if (exponentDigit) {
      decimalExponent = negative ? -exponentValue : exponentValue;
    } else {
      length = mantissaLength;
    }
  }

  double value = 0.0;
  const char* const last = number.data() + length;
  const auto [end, error] = std::from_chars(number.data(), last, value);
  if (error == std::errc::result_out_of_range) {
    // Too small to represent reads as zero; too large holds no usable number.
    if (wholeDigits + decimalExponent > 0) return std::nullopt;
    return 0.0;
  }
  if (error != std::errc() || end != last) return std::nullopt;
  return value;
}

double LeadingNumber(std::string_view text) { return ParseLeadingNumber(text).value_or(0.0); }

}  // namespace umbrane
