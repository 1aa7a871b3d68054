#include "datafiles/line_data_file.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <system_error>

#include "core/blank_trim.h"
#include "core/number_text.h"
#include "core/numeric_rules.h"
#include "core/text_splitting.h"
#include "datafiles/number_lines.h"

namespace umbrane {
namespace {

// ---------------------------------------------------------------------------------------
// Reading

// True when the text, blanks ignored, starts like a number: then a failed parse means a
// magnitude too large, not a text without a number (which reads 0).
bool StartsLikeNumber(std::string_view text) {
  std::string compact;
  for (const char c : text) {
    if (c != ' ' && c != '\t') compact.push_back(c);
    if (compact.size() >= 3) break;
  }
  std::size_t i = 0;
  if (i < compact.size() && (compact[i] == '+' || compact[i] == '-')) ++i;
  if (i < compact.size() && compact[i] == '.') ++i;
  return i < compact.size() && compact[i] >= '0' && compact[i] <= '9';
}

// The leading number of a field: 0 when it holds none, nothing when it overflows.
std::optional<double> FieldValue(std::string_view field) {
  if (const std::optional<double> value = ParseLeadingNumber(field)) return value;
  if (StartsLikeNumber(field)) return std::nullopt;
  return 0.0;
}

std::optional<float> FloatField(const SplitItemViews& fields, int index) { return FloatOf(FieldValue(fields[index])); }
std::optional<std::int16_t> Int16Field(const SplitItemViews& fields, int index) {
  return Int16Of(FieldValue(fields[index]));
}

// A count line: its leading number rounded half to even ("2.5" reads 2), 0 without one.
long long CountOf(std::optional<std::string_view> line) {
  if (!line) return 0;
  const std::optional<double> value = ParseLeadingNumber(*line);
  return value ? RoundHalfEvenToInt(*value) : 0;
}

// The north angle: a file's angle outside 0..360 is brought into [0, 360), one that is not
// a finite number reads 0, so the dial always has a bearing to show.
float NorthAngleOf(std::optional<std::string_view> line) {
  const std::optional<double> value = line ? ParseLeadingNumber(*line) : std::nullopt;
  if (!value || !std::isfinite(*value)) return 0.0f;
  double angle = *value;
  if (angle < 0.0 || angle > 360.0) {
    angle = std::fmod(angle, 360.0);
    if (angle < 0.0) angle += 360.0;
    if (angle >= 360.0) angle = 0.0;
  }
  return static_cast<float>(angle);
}

bool IsWithin(double value, double low, double high) { return value >= low && value <= high; }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// True when the text, blanks ignored as the reader ignores them, is one number and nothing
// else: a sign, digits with at most one point, an exponent. How large it is does not matter.
bool IsNumberText(std::string_view text) {
  std::size_t i = 0;
  const auto next = [&]() -> char {
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    return i < text.size() ? text[i] : '\0';
  };
  if (next() == '+' || next() == '-') ++i;
  bool digits = false;
  bool point = false;
  for (char c = next(); IsDigit(c) || (c == '.' && !point); c = next()) {
    digits = digits || IsDigit(c);
    point = point || c == '.';
    ++i;
  }
  if (!digits) return false;
  if (const char c = next(); c == 'E' || c == 'e' || c == 'D' || c == 'd') {
    ++i;
    if (next() == '+' || next() == '-') ++i;
    if (!IsDigit(next())) return false;
    while (IsDigit(next())) ++i;
  }
  return next() == '\0' && i == text.size();
}

// The writer begins every file with the north angle and the photo box's four numbers. A
// text without them holds no line data at all (random bytes, a picture renamed .dat):
// reading it would only empty the editor.
bool BeginsAsLineData(std::string_view text) {
  NumberLineReader reader(text);
  const std::optional<std::string_view> angleLine = reader.NextLine();
  if (!angleLine || !IsNumberText(*angleLine)) return false;
  const std::optional<std::string_view> boxLine = reader.NextLine();
  const std::optional<SplitItemViews> box = boxLine ? CommaFields(*boxLine) : std::nullopt;
  if (!box) return false;
  for (int i = 0; i < 4; ++i) {
    if (!IsNumberText((*box)[i])) return false;
  }
  return true;
}

// Line 2: applied only when the box has a size a picture may have and sits near its frame;
// anything else would collapse the box or ask for a huge picture.
std::optional<PhotoBoxPlacement> PhotoBoxOf(const SplitItemViews& fields) {
  double values[4];
  for (int i = 0; i < 4; ++i) {
    const std::optional<double> value = FieldValue(fields[i]);
    if (!value) return std::nullopt;
    values[i] = *value;
  }
  if (!IsWithin(values[0], 1, kLargestPhotoBoxSide) || !IsWithin(values[1], 1, kLargestPhotoBoxSide)) return std::nullopt;
  if (!IsWithin(values[2], -kFarthestPhotoBoxOffset, kFarthestPhotoBoxOffset) ||
      !IsWithin(values[3], -kFarthestPhotoBoxOffset, kFarthestPhotoBoxOffset)) {
    return std::nullopt;
  }
  return PhotoBoxPlacement{RoundHalfEvenToInt(values[0]), RoundHalfEvenToInt(values[1]), RoundHalfEvenToInt(values[2]),
                           RoundHalfEvenToInt(values[3])};
}

LineDataRead::Vertex VertexOf(const SplitItemViews& fields) {
  return {FloatField(fields, 0), FloatField(fields, 1), FloatField(fields, 2), FloatField(fields, 3)};
}

// A roof is stored only when its slots can lie within the vertex table: a negative start or
// point count, or a range past the last slot, is refused as a whole.
std::optional<LineDataRead::Roof> RoofOf(const SplitItemViews& fields) {
  const LineDataRead::Roof roof{Int16Field(fields, 0), Int16Field(fields, 1), Int16Field(fields, 2),
                                FloatField(fields, 3)};
  if (!roof.start || !roof.points || *roof.start < 0 || *roof.points < 0) return std::nullopt;
  if (*roof.start + *roof.points > BuildingTable::kVertexSlots) return std::nullopt;
  return roof;
}

LineDataRead::Wall WallOf(const SplitItemViews& fields) {
  return {FloatField(fields, 0), FloatField(fields, 1), FloatField(fields, 2), FloatField(fields, 3),
          Int16Field(fields, 4)};
}

// Reads a count line and its block. Every line the count names is consumed, so the next
// block starts where it should; only the entries the table can hold are kept, and a block
// cut short by the end of the text keeps the entries it has.
template <typename Entry, typename ReadEntry>
std::vector<std::optional<Entry>> ReadBlock(NumberLineReader& reader, int capacity, ReadEntry readEntry) {
  const long long count = CountOf(reader.NextLine());
  std::vector<std::optional<Entry>> entries;
  for (long long i = 0; i < count; ++i) {
    const std::optional<std::string_view> line = reader.NextLine();
    if (!line) break;
    if (i >= capacity) continue;
    const std::optional<SplitItemViews> fields = CommaFields(*line);
    entries.push_back(fields ? readEntry(*fields) : std::nullopt);
  }
  return entries;
}

template <typename T, int Count>
void SetIfRead(BoundedArray<T, Count>& column, int index, const std::optional<T>& value) {
  if (value) column.Set(index, *value);
}

void SetIfRead(float& target, const std::optional<float>& value) {
  if (value) target = *value;
}

// ---------------------------------------------------------------------------------------
// Writing

// A value that is not a number would not read back; such a value can only be a fault
// elsewhere, and 0 keeps the file readable.
float Writable(float value) { return std::isfinite(value) ? value : 0.0f; }

std::string OneDecimal(float value) { return FormatStoredWithPattern(Writable(value), "####0.0"); }

// The general form of a float in this file: 7 significant digits with the zero before the
// point ("0.5"), no blanks; more only where 7 would not read back to the same text.
std::string General(float value) { return FormatStoredTextBoxNumber(Writable(value)); }

std::string Joined(std::initializer_list<std::string> fields) {
  std::string line;
  for (const std::string& field : fields) {
    if (!line.empty()) line += ',';
    line += field;
  }
  return line;
}

int WrittenCount(int count, int capacity) { return std::clamp(count, 0, capacity); }

}  // namespace

std::optional<LineDataRead> ReadLineDataText(std::string_view text) {
  if (!BeginsAsLineData(text)) return std::nullopt;
  NumberLineReader reader(text);
  LineDataRead read;
  read.gNorthAngle = NorthAngleOf(reader.NextLine());

  const std::optional<std::string_view> boxLine = reader.NextLine();
  const std::optional<SplitItemViews> boxFields = CommaFields(boxLine.value_or(""));
  if (boxFields) read.photoBox = PhotoBoxOf(*boxFields);

  const std::optional<std::string_view> geometryLine = reader.NextLine();
  if (const std::optional<SplitItemViews> fields = CommaFields(geometryLine.value_or(""))) {
    read.gSourceHeight = FloatField(*fields, 0);
    read.gFlatHeight = FloatField(*fields, 1);
    read.gSlideHeight = FloatField(*fields, 2);
    read.gSlideAngle = FloatField(*fields, 3);
  }

  read.vertices = ReadBlock<LineDataRead::Vertex>(reader, BuildingTable::kVertexSlots,
                                                  [](const SplitItemViews& f) { return std::optional(VertexOf(f)); });
  read.roofs = ReadBlock<LineDataRead::Roof>(reader, BuildingTable::kBuildings, RoofOf);
  read.walls = ReadBlock<LineDataRead::Wall>(reader, WallTable::kWallLines,
                                             [](const SplitItemViews& f) { return std::optional(WallOf(f)); });
  return read;
}

std::optional<LineDataRead> ReadLineDataFile(const std::string& path) {
  // A folder opens as an empty stream; it is no file of lines, and reading it as one would
  // empty the editor's view geometry.
  std::error_code error;
  if (std::filesystem::is_directory(path, error)) return std::nullopt;
  const std::optional<std::string> text = ReadFileText(path);
  if (!text) return std::nullopt;
  return ReadLineDataText(*text);
}

void ApplyLineDataHeader(const LineDataRead& read, LineDataHeader& header) {
  header.gNorthAngle = read.gNorthAngle;
  if (read.photoBox) header.photoBox = *read.photoBox;
  SetIfRead(header.gSourceHeight, read.gSourceHeight);
  SetIfRead(header.gFlatHeight, read.gFlatHeight);
  SetIfRead(header.gSlideHeight, read.gSlideHeight);
  SetIfRead(header.gSlideAngle, read.gSlideAngle);
}

void ApplyLineDataTables(const LineDataRead& read, BuildingTable& buildings, WallTable& walls) {
  buildings.gTopAreaPointTotalNumber = static_cast<std::int16_t>(read.vertices.size());
  for (int i = 0; i < static_cast<int>(read.vertices.size()); ++i) {
    const auto& vertex = read.vertices[static_cast<std::size_t>(i)];
    if (!vertex) continue;
    SetIfRead(buildings.gTopAreaX, i, vertex->x);
    SetIfRead(buildings.gTopAreaY, i, vertex->y);
    SetIfRead(buildings.gFlatTopAreaX, i, vertex->flatX);
    SetIfRead(buildings.gFlatTopAreaY, i, vertex->flatY);
  }
  buildings.gEachTopAreaNumber = static_cast<std::int16_t>(read.roofs.size());
  for (int k = 0; k < static_cast<int>(read.roofs.size()); ++k) {
    const auto& roof = read.roofs[static_cast<std::size_t>(k)];
    if (!roof) continue;
    SetIfRead(buildings.gEachTopAreaStartNum, k, roof->start);
    SetIfRead(buildings.gEachTopAreaPointNum, k, roof->points);
    SetIfRead(buildings.gEachClosedTopAreaSTS, k, roof->closed);
    SetIfRead(buildings.gFlatTopHeight, k, roof->height);
  }
  walls.gWallEdgeNumber = static_cast<std::int16_t>(read.walls.size());
  for (int j = 0; j < static_cast<int>(read.walls.size()); ++j) {
    const auto& wall = read.walls[static_cast<std::size_t>(j)];
    if (!wall) continue;
    SetIfRead(walls.gFirstWallEdgeX, j, wall->topX);
    SetIfRead(walls.gFirstWallEdgeY, j, wall->topY);
    SetIfRead(walls.gSecondWallEdgeX, j, wall->footX);
    SetIfRead(walls.gSecondWallEdgeY, j, wall->footY);
    SetIfRead(walls.gWallEdgefotEachTopArea, j, wall->owner);
  }
}

LineDataModel ModelOf(const LineDataRead& read) {
  LineDataModel model;
  ApplyLineDataHeader(read, model.header);
  ApplyLineDataTables(read, *model.buildings, *model.walls);
  return model;
}

std::string WriteLineDataText(const LineDataHeader& header, const BuildingTable& buildings, const WallTable& walls) {
  NumberLineWriter writer;
  writer.Line(FormatWithPattern(Writable(header.gNorthAngle), "##0"));
  const PhotoBoxPlacement& box = header.photoBox;
  writer.Line(Joined({FormatGeneralNumber(box.height), FormatGeneralNumber(box.width),
                      FormatWithPattern(static_cast<double>(box.top), "###0"),
                      FormatWithPattern(static_cast<double>(box.left), "###0")}));
  writer.Line(Joined({General(header.gSourceHeight), General(header.gFlatHeight), General(header.gSlideHeight),
                      General(header.gSlideAngle)}));

  const int vertexCount = WrittenCount(buildings.gTopAreaPointTotalNumber, BuildingTable::kVertexSlots);
  writer.Line(FormatGeneralNumber(vertexCount));
  for (int i = 0; i < vertexCount; ++i) {
    writer.Line(Joined({OneDecimal(buildings.gTopAreaX[i]), OneDecimal(buildings.gTopAreaY[i])}));
  }
  const int roofCount = WrittenCount(buildings.gEachTopAreaNumber, BuildingTable::kBuildings);
  writer.Line(FormatGeneralNumber(roofCount));
  for (int k = 0; k < roofCount; ++k) {
    writer.Line(Joined({OneDecimal(buildings.gEachTopAreaStartNum[k]), OneDecimal(buildings.gEachTopAreaPointNum[k]),
                        OneDecimal(buildings.gEachClosedTopAreaSTS[k]), OneDecimal(buildings.gFlatTopHeight[k])}));
  }
  const int wallCount = WrittenCount(walls.gWallEdgeNumber, WallTable::kWallLines);
  writer.Line(FormatGeneralNumber(wallCount));
  for (int j = 0; j < wallCount; ++j) {
    writer.Line(Joined({OneDecimal(walls.gFirstWallEdgeX[j]), OneDecimal(walls.gFirstWallEdgeY[j]),
                        OneDecimal(walls.gSecondWallEdgeX[j]), OneDecimal(walls.gSecondWallEdgeY[j]),
                        OneDecimal(walls.gWallEdgefotEachTopArea[j])}));
  }
  return writer.Text();
}

std::int16_t LineDataReadyFlagAfterWrite(const BuildingTable& buildings, const WallTable& walls) {
  const bool ready = buildings.gTopAreaPointTotalNumber > 0 && buildings.gEachTopAreaNumber > 2 && walls.gWallEdgeNumber > 0;
  return ready ? -1 : 0;
}

}  // namespace umbrane
