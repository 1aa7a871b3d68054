#pragma once
// Text files of number lines and comma lines, the one form of every data file the program
// reads and writes: a number line holds one value between blanks (" 35.5 ", "-12.5 "), a
// comma line holds fields ("0,7,26.4"), and CR LF ends every line. The project, settings and
// line-data files all read through NumberLineReader and write through NumberLineWriter.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/text_splitting.h"

namespace umbrane {

// Hands out a text's lines one by one, whatever their line ends (CR LF, LF or CR); a UTF-8
// byte-order mark at the start is skipped. Every Next call takes one line, read or not, so
// a line that does not read leaves the following lines where they were.
class NumberLineReader {
 public:
  explicit NumberLineReader(std::string_view text);

  // The next line without its end; nothing at the end of the text.
  std::optional<std::string_view> NextLine();

  // The next line as one finite number between blanks and nothing else; nothing for any
  // other line. For files whose every line must be right.
  std::optional<double> NextNumber();
  // NextNumber within the float range, as a float.
  std::optional<float> NextFloat();
  // NextNumber rounded half to even, within the int16 range.
  std::optional<std::int16_t> NextInt16();

  // The leading number of the next line ("35.5N" reads 35.5), finite; nothing when the
  // line holds none. For files that take what they can and skip the rest.
  std::optional<double> NextLeadingNumber();

  // CommaFields of the next line; nothing at the end of the text.
  std::optional<SplitItemViews> NextFields();

 private:
  std::string_view text_;
};

// The value as a float when it is finite and within the float range (IsWithinFloatRange).
std::optional<float> FloatOf(std::optional<double> value);
// The value itself, for a field kept as a double, under the same condition.
std::optional<double> DoubleWithinFloatRange(std::optional<double> value);
// The value rounded half to even when the result lies within the int16 range.
std::optional<std::int16_t> Int16Of(std::optional<double> value);
// A comma field's leading number, 0 when it holds none.
double FieldNumber(const SplitItemViews& fields, int index);
// The comma fields of one line (trimmed; a missing field is empty), as views of the line;
// nothing when the line has more fields than the split buffer holds. Every reader of a
// data file splits its lines here.
std::optional<SplitItemViews> CommaFields(std::string_view line);

// Builds a file's text line by line, each line ended by CR LF.
class NumberLineWriter {
 public:
  void Number(float value);
  void Number(double value);
  void Number(std::int32_t value);
  // A text line such as a comma line, written as it is.
  void Line(std::string_view text);

  const std::string& Text() const { return text_; }

 private:
  std::string text_;
};

// The largest data file read. The writers make far smaller files (a full project is about
// 200 KB); anything larger is damaged data, refused before it fills the memory.
inline constexpr std::size_t kLargestDataFile = 4 * 1024 * 1024;

// The whole file as bytes; nothing when it cannot be opened or read, or when it holds more
// than kLargestDataFile bytes (also a device or pipe that never ends). A named pipe that
// nobody writes to reads as empty at once (ReadBoundedFile).
std::optional<std::string> ReadFileText(const std::string& path);

}  // namespace umbrane
