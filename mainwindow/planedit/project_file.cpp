/*
 * Turns a ProjectData into the lines of a project file and back again. The format has no labels,
 * so writer and parser are tied together by line order alone: nine settings, the building count,
 * one comma line per building, the vertex slot count, one comma line per slot. Parsing pulls lines
 * through one LineReader, whose position is the shared state, and passes failures upward as an
 * empty optional. The result is built in a local ProjectData and handed out after the last check,
 * so a caller never receives a half-read project.
 */
#include "mainwindow/planedit/project_file.h"

#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <limits>
#include <sstream>

#include "core/number_text.h"
#include "core/numeric_rules.h"
#include "core/text_splitting.h"

namespace umbrane {
namespace {

// Written after the last line too; the reader also accepts a lone CR or LF.
constexpr std::string_view kLineEnd = "\r\n";
// Highest step accepted from a file; the step indexes the zoom table, so it is checked before the
// lookup.
constexpr int kLastZoomStep = 40;
constexpr int kLastMaskIndex = 30;
constexpr int kLowestMaskIndex = 3;

// ---------------------------------------------------------------------------------------
// Writing

void AppendLine(std::string& out, std::string_view line) {
  out.append(line);
  out.append(kLineEnd);
}

// Gives first slot, stored point count and height, for example "0,7,26.4". The height keeps one
// decimal, so finer differences are lost on saving.
std::string BuildingLine(const BuildingTable& table, int k) {
  return std::to_string(table.gEachTopAreaStartNum[k]) + "," +
         std::to_string(table.gEachTopAreaPointNum[k]) + "," + FormatOneDecimal(table.gFlatTopHeight[k]);
}

// Coordinates are saved to a tenth of a metre, with at least one digit before the point: 38
// becomes "38.0".
std::string VertexLine(const BuildingTable& table, int i) {
  return FormatWithPattern(table.gGoogleBillTopAreaX[i], "#####0.0") + "," +
         FormatWithPattern(table.gGoogleBillTopAreaY[i], "#####0.0");
}

// ---------------------------------------------------------------------------------------
// Reading

// Hands out the text's lines one by one, whatever their line ends.
class LineReader {
 public:
  // The reader keeps a view and no copy, so the text must outlive it. A leading UTF-8 byte order
  // mark is dropped because it would otherwise make the first number line unreadable.
  explicit LineReader(std::string_view text) : text_(text) {
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (text_.substr(0, kByteOrderMark.size()) == kByteOrderMark) text_.remove_prefix(kByteOrderMark.size());
  }

  std::optional<std::string_view> Next() {
    // A break at the very end of the text leaves nothing behind it, so no extra empty line is
    // reported; an empty line in the middle still is.
    if (text_.empty()) return std::nullopt;
    const std::size_t end = text_.find_first_of("\r\n");
    const std::string_view line = text_.substr(0, end);
    if (end == std::string_view::npos) {
      text_ = {};
    } else {
      // CR followed by LF counts as one break. Taken separately they would put an empty line after
      // every real one and shift the whole format.
      const bool crlf = text_[end] == '\r' && end + 1 < text_.size() && text_[end + 1] == '\n';
      text_.remove_prefix(end + (crlf ? 2 : 1));
    }
    return line;
  }

 private:
  std::string_view text_;
};

// Blanks are left out on purpose of this set: after trimming, " 1 2 " still has one inside and is
// refused, as are words such as "twenty".
bool IsNumberCharacter(char c) {
  return (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.' || c == 'E' || c == 'e' ||
         c == 'D' || c == 'd';
}

// A number line holds one finite number between blanks and nothing else.
std::optional<double> ReadNumberLine(LineReader& lines) {
  const auto line = lines.Next();
  if (!line) return std::nullopt;
  const std::size_t first = line->find_first_not_of(" \t");
  if (first == std::string_view::npos) return std::nullopt;
  const std::string_view number = line->substr(first, line->find_last_not_of(" \t") - first + 1);
  for (char c : number) {
    if (!IsNumberCharacter(c)) return std::nullopt;
  }
  const std::optional<double> value = ParseLeadingNumber(number);
  if (!value || !std::isfinite(*value)) return std::nullopt;
  return value;
}

// Converting a double beyond float's range is undefined in C++, so the range is tested before the
// cast; 1E99 is finite as a double yet fails here.
bool FitsFloat(double value) {
  return std::isfinite(value) && std::fabs(value) <= std::numeric_limits<float>::max();
}

// An empty input stays empty, so a failed read can be passed straight through and tested once by
// the caller.
std::optional<float> ToFloat(std::optional<double> value) {
  if (!value || !FitsFloat(*value)) return std::nullopt;
  return static_cast<float>(*value);
}

// Whole numbers of 16-bit fields round halves to even; beyond the range the file is bad.
std::optional<std::int16_t> ToInt16(std::optional<double> value) {
  if (!value || !std::isfinite(*value)) return std::nullopt;
  // The range is tested after rounding: 32767.4 becomes 32767 and passes, 32767.5 becomes 32768
  // and is refused.
  const double rounded = std::nearbyint(*value);
  if (rounded < std::numeric_limits<std::int16_t>::min() || rounded > std::numeric_limits<std::int16_t>::max()) {
    return std::nullopt;
  }
  return static_cast<std::int16_t>(rounded);
}

std::optional<float> ReadFloatLine(LineReader& lines) { return ToFloat(ReadNumberLine(lines)); }
std::optional<std::int16_t> ReadInt16Line(LineReader& lines) { return ToInt16(ReadNumberLine(lines)); }

// The comma fields of the next line, or nothing at the end of the text or when the line
// has more fields than the split buffer holds.
std::optional<SplitItems> ReadCommaLine(LineReader& lines) {
  const auto line = lines.Next();
  if (!line) return std::nullopt;
  SplitItems fields;
  if (SplitDataLine(*line, ",", fields) == kSplitOverflow) return std::nullopt;
  return fields;
}

// A field's leading number, 0 when it holds none.
double FieldNumber(const SplitItems& fields, int index) { return LeadingNumber(fields[index]); }

// The elevation-mask list takes the index nearest the stored value and never rests below 3.
std::optional<float> MaskIndexOf(float storedMask) {
  // 10.5 gives 10, 11.5 gives 12, and 2 or -4 is raised to 3. Too low is corrected, but an index
  // above 30 rejects the file.
  const std::int32_t index = RoundHalfEvenToInt(storedMask);
  if (index > kLastMaskIndex) return std::nullopt;
  return static_cast<float>(index < kLowestMaskIndex ? kLowestMaskIndex : index);
}

// Keeps a running total of points that must equal the next building's first slot and, at the end,
// the slot total. Counts 7, 5, 6 therefore need starts 0, 7, 12 and a total of 18. Without this, a
// building could point at slots that belong to another one or were never read.
bool BuildingsFollowOneAnother(const BuildingTable& table) {
  int nextSlot = 0;
  for (int k = 0; k < table.gEachTopAreaNumber; ++k) {
    if (table.gEachTopAreaStartNum[k] != nextSlot || table.gEachTopAreaPointNum[k] < 0) return false;
    nextSlot += table.gEachTopAreaPointNum[k];
  }
  return nextSlot == table.gTopAreaPointTotalNumber;
}

}  // namespace

std::string FormatProjectText(const ProjectData& project) {
  const BuildingTable& table = project.buildings;
  std::string out;
  // The order of these calls is the file format; a line moved here must move in ParseProjectText
  // as well.
  AppendLine(out, FormatNumberLine(static_cast<std::int32_t>(project.gScaleFacterNum)));
  AppendLine(out, FormatNumberLine(project.gDisplayScaleRate));
  AppendLine(out, FormatNumberLine(project.gOffsetX));
  AppendLine(out, FormatNumberLine(project.gOffsetY));
  AppendLine(out, FormatNumberLine(project.gCurrentLatitude));
  AppendLine(out, FormatNumberLine(project.gCurrentLonditude));
  AppendLine(out, FormatNumberLine(project.gHeightOffset));
  AppendLine(out, FormatNumberLine(project.gElevationMask));
  AppendLine(out, FormatNumberLine(project.gThresholdGDOP));
  AppendLine(out, FormatNumberLine(static_cast<std::int32_t>(table.gEachTopAreaNumber)));
  for (int k = 0; k < table.gEachTopAreaNumber; ++k) AppendLine(out, BuildingLine(table, k));
  AppendLine(out, FormatNumberLine(static_cast<std::int32_t>(table.gTopAreaPointTotalNumber)));
  for (int i = 0; i < table.gTopAreaPointTotalNumber; ++i) AppendLine(out, VertexLine(table, i));
  return out;
}

std::optional<ProjectData> ParseProjectText(std::string_view text, const ZoomTable& zoom) {
  LineReader lines(text);
  ProjectData project;

  // These reads consume lines, so the declarations must stay in file order. A failure does not
  // stop the following reads, which is harmless because the combined test below refuses the file.
  const auto step = ReadInt16Line(lines);
  // The stored scale must be a valid number although its value is not used afterwards.
  const auto scale = ReadFloatLine(lines);
  const auto offsetX = ReadNumberLine(lines);
  const auto offsetY = ReadFloatLine(lines);
  const auto latitude = ReadFloatLine(lines);
  const auto longitude = ReadFloatLine(lines);
  const auto heightOffset = ReadFloatLine(lines);
  const auto storedMask = ReadFloatLine(lines);
  if (!step || !scale || !offsetX || !offsetY || !latitude || !longitude || !heightOffset || !storedMask) {
    return std::nullopt;
  }
  if (*step < 0 || *step > kLastZoomStep) return std::nullopt;
  const auto maskIndex = MaskIndexOf(*storedMask);
  if (!maskIndex) return std::nullopt;
  const auto threshold = ReadNumberLine(lines);
  const auto buildingCount = ReadInt16Line(lines);
  if (!threshold || !buildingCount) return std::nullopt;
  // Checked before the loop below writes that many entries into the fixed-size table.
  if (*buildingCount < 0 || *buildingCount > BuildingTable::kBuildings) return std::nullopt;

  project.gScaleFacterNum = *step;
  // The scale always belongs to the step, so that zoom, drawing and computation agree.
  project.gDisplayScaleRate = zoom.gDisplayScaleTable[*step];
  project.gOffsetX = *offsetX;
  project.gOffsetY = *offsetY;
  project.gCurrentLatitude = *latitude;
  project.gCurrentLonditude = *longitude;
  project.gHeightOffset = *heightOffset;
  project.gElevationMask = *maskIndex;
  project.gThresholdGDOP = *threshold;

  BuildingTable& table = project.buildings;
  for (int k = 0; k < *buildingCount; ++k) {
    const auto fields = ReadCommaLine(lines);
    if (!fields) return std::nullopt;
    // Comma fields are read more loosely than number lines: a missing height or text without a
    // leading number counts as 0, while a value out of range still rejects the file.
    const auto firstSlot = ToInt16(FieldNumber(*fields, 0));
    const auto storedPoints = ToInt16(FieldNumber(*fields, 1));
    const auto height = ToFloat(FieldNumber(*fields, 2));
    if (!firstSlot || !storedPoints || !height) return std::nullopt;
    table.gEachTopAreaStartNum.Set(k, *firstSlot);
    table.gEachTopAreaPointNum.Set(k, *storedPoints);
    table.gFlatTopHeight.Set(k, *height);
  }
  table.gEachTopAreaNumber = *buildingCount;

  const auto slotCount = ReadInt16Line(lines);
  if (!slotCount || *slotCount < 0 || *slotCount > BuildingTable::kVertexSlots) return std::nullopt;
  for (int i = 0; i < *slotCount; ++i) {
    const auto fields = ReadCommaLine(lines);
    if (!fields) return std::nullopt;
    const auto x = ToFloat(FieldNumber(*fields, 0));
    const auto y = ToFloat(FieldNumber(*fields, 1));
    if (!x || !y) return std::nullopt;
    table.gGoogleBillTopAreaX.Set(i, *x);
    table.gGoogleBillTopAreaY.Set(i, *y);
  }
  table.gTopAreaPointTotalNumber = *slotCount;

  // Has to come last, since it compares the building lines with the slot total read after them.
  if (!BuildingsFollowOneAnother(table)) return std::nullopt;
  return project;
}

std::optional<ProjectData> ReadProjectFile(const std::string& path, const ZoomTable& zoom) {
  // Binary mode keeps the line ends as stored and leaves their handling to LineReader.
  std::ifstream file(path, std::ios::binary);
  if (!file) return std::nullopt;
  std::ostringstream contents;
  contents << file.rdbuf();
  if (file.bad()) return std::nullopt;
  // The temporary string lives until the call returns, and the result holds numbers rather than
  // views into it.
  return ParseProjectText(contents.str(), zoom);
}

}  // namespace umbrane
