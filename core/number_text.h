#pragma once
// The text forms of numbers, in one place so that files, text boxes and readers agree:
//
//  - general form: a float with 7 significant digits (a whole or other double with 15),
//    trailing zeros and a trailing point dropped, no zero before the point (".06", "-.5");
//    very large or small magnitudes take an exponent ("1E-05", "1.234568E+07");
//  - number line of a text file: a blank or "-", the general form of the magnitude, one
//    blank (" .06 ", "-12.5 "); the writer adds CR LF;
//  - text-box form: as the general form but with the zero before the point ("0.06") and
//    no blanks;
//  - fixed patterns such as "###0.0", "##0", "###.0": rounded to the pattern's decimals
//    with halves away from zero (12.25 gives "12.3", where printf's "%.1f" gives "12.2");
//  - the leading number of a text: what a number-reading field takes from "35.5N".

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace umbrane {

std::string FormatGeneralNumber(float value);
std::string FormatGeneralNumber(double value);
std::string FormatGeneralNumber(std::int32_t value);

std::string FormatNumberLine(float value);
std::string FormatNumberLine(double value);
std::string FormatNumberLine(std::int32_t value);

// The number line of a double that a reader must get back exactly: the 15-digit general
// form where it reads back as the same value, else the form with 16 or 17 digits, which
// always does. Near the end of a range 15 digits may round past it ("1.79769313486232E+308"
// is beyond the largest double), and a file written so could not be read again.
std::string FormatExactNumberLine(double value);

std::string FormatTextBoxNumber(float value);
std::string FormatTextBoxNumber(double value);

// A float as a data file keeps it, in the number-line, text-box or pattern form: the usual
// 7 digits wherever reading them back and writing the float read gives the same text, as it
// does for every ordinary value. A few values near powers of ten (1.00000006e28) have 7
// digits that read back as a neighbouring float written differently, so every save of the
// opened file would change it; those take the fewest further digits, up to 9, that read
// back as the value itself. "Reading back" is what the file readers do: the leading number,
// kept as a float when it lies within the float range.
std::string FormatStoredNumberLine(float value);
std::string FormatStoredTextBoxNumber(float value);
std::string FormatStoredWithPattern(float value, std::string_view pattern);

// Formats with a pattern of '#' (optional digit), '0' (required digit) and at most one '.':
// the '0's before the point give the least count of integer digits ("###.0" writes ".5",
// "##0.0" writes "0.5"), the digits after the point the decimals ('0' always shown, '#'
// only when not zero). A value that rounds to zero carries no minus sign. Rounding works on
// the value as its own precision writes it (7 digits for a float, 15 for a double), so a
// float 0.45 gives "0.5" as its text promises.
std::string FormatWithPattern(double value, std::string_view pattern);
std::string FormatWithPattern(float value, std::string_view pattern);

// The "###0.0" field of the data files: one decimal, halves away from zero.
inline std::string FormatOneDecimal(float value) { return FormatWithPattern(value, "###0.0"); }
inline std::string FormatOneDecimal(double value) { return FormatWithPattern(value, "###0.0"); }

// The number at the start of a text: blanks, tabs and line ends are ignored anywhere in
// it; then an optional sign, digits with at most one point (".5" reads), and an optional
// exponent "E" or "D" with an optional sign. Reading stops at the first character that
// does not fit ("35.5N" gives 35.5). No number (also "inf", "nan", "", "-", ".") and a
// magnitude beyond the double range give no value.
std::optional<double> ParseLeadingNumber(std::string_view text);

// As ParseLeadingNumber, with 0 when the text holds no number.
double LeadingNumber(std::string_view text);

}  // namespace umbrane
