// Every file the program saves reads back: for the edge values of each field of the project,
// settings and line-data files, a value the reader accepts is written so that the written
// text is read again, and writing what was read gives the same text once more: saving an
// opened file changes nothing. A value outside a field's range is damaged data.

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "core/numeric_rules.h"
#include "core/site_range.h"
#include "core/testing/building_table_builder.h"
#include "datafiles/line_data_file.h"
#include "datafiles/project_file.h"
#include "datafiles/settings_file.h"
#include "project_expectations.h"

namespace umbrane {
namespace {

using testing::MainZoom;

// Largest and smallest float and double, denormals, -0, the edge from where a double rounds
// to an infinite float, and values at the rounding edges of 7 and 15 significant digits.
const double kEdgeValues[] = {
    0.0, -0.0, 1.0, -1.5, 35.5, 90.0, 139.5, 180.0,
    FLT_MAX, -FLT_MAX, 3.4028235e38, FLT_MIN, -FLT_MIN, FLT_TRUE_MIN, -FLT_TRUE_MIN,
    0x1.fffffefffffffp+127,  // just below where a double rounds to an infinite float
    0x1.ffffffp+127,         // from here on it does: beyond the float range
    DBL_MAX, -DBL_MAX, DBL_MIN, DBL_TRUE_MIN, -DBL_TRUE_MIN, 1e-300,
    9.9999995, 0.99999995, 1.0000001, 99999.995, 16777217.0, 9999999.5,
    0.1 + 0.2, 9.9999999999999995, 999999999999999.5, 1e15, 1.0000000000000002,
    1.00000006e28,  // seven digits of its float read back as a float whose seven digits differ
};

std::string NumberText(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.17g", value);
  return text;
}

std::vector<std::string> LinesOf(const std::string& text) {
  std::vector<std::string> lines;
  for (std::size_t start = 0; start < text.size();) {
    const std::size_t end = text.find("\r\n", start);
    lines.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

std::string TextOf(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

bool WithinFloat(double value) { return IsWithinFloatRange(value); }
bool MaskOfFloat(double value) { return WithinFloat(value) && RoundHalfEvenToInt(static_cast<float>(value)) <= 30; }

// A project of one building in a known text; each field is put in place by rewriting its
// line (number lines) or its comma field.
std::vector<std::string> ProjectLines() {
  ProjectData project;
  project.gScaleFacterNum = 24;
  project.gDisplayScaleRate = 4.0f;
  project.gCurrentLatitude = 35.5f;
  project.gCurrentLonditude = 139.5f;
  testing::AppendBuilding(project.buildings, {{15.6f, -18.9f}, {14.6f, -29.7f}, {34.3f, -31.4f}, {15.6f, -18.9f}}, 26.4f);
  return LinesOf(FormatProjectText(project));
}

struct ProjectField {
  const char* name;
  std::function<void(std::vector<std::string>&, const std::string&)> put;
  bool (*accepted)(double);
};

std::function<void(std::vector<std::string>&, const std::string&)> NumberLine(int line) {
  return [line](std::vector<std::string>& lines, const std::string& value) { lines[line - 1] = " " + value + " "; };
}

const ProjectField kProjectFields[] = {
    {"scale (line 2)", NumberLine(2), WithinFloat},
    {"offset x (line 3)", NumberLine(3), WithinFloat},
    {"offset y (line 4)", NumberLine(4), WithinFloat},
    {"latitude (line 5)", NumberLine(5), IsSiteLatitude},
    {"longitude (line 6)", NumberLine(6), IsSiteLongitude},
    {"height offset (line 7)", NumberLine(7), WithinFloat},
    {"elevation mask (line 8)", NumberLine(8), MaskOfFloat},
    {"GDOP threshold (line 9)", NumberLine(9), WithinFloat},
    {"building height", [](auto& lines, const std::string& value) { lines[10] = "0,4," + value; }, WithinFloat},
    {"vertex x", [](auto& lines, const std::string& value) { lines[12] = value + ",-18.9"; }, WithinFloat},
    {"vertex y", [](auto& lines, const std::string& value) { lines[12] = "15.6," + value; }, WithinFloat},
};

TEST(RoundTrip, EveryProjectTheReaderAcceptsIsWrittenSoThatItReadsBack) {
  for (const ProjectField& field : kProjectFields) {
    for (const double value : kEdgeValues) {
      SCOPED_TRACE(std::string(field.name) + " = " + NumberText(value));
      std::vector<std::string> lines = ProjectLines();
      field.put(lines, NumberText(value));
      const auto read = ParseProjectText(TextOf(lines), MainZoom());
      ASSERT_EQ(read.has_value(), field.accepted(value));
      if (!read) continue;
      const std::string written = FormatProjectText(*read);
      const auto again = ParseProjectText(written, MainZoom());
      ASSERT_TRUE(again.has_value()) << written;
      EXPECT_EQ(FormatProjectText(*again), written);
      // The double fields read back as the very value they held.
      EXPECT_EQ(again->gOffsetX, read->gOffsetX);
      EXPECT_EQ(again->gThresholdGDOP, read->gThresholdGDOP);
    }
  }
}

// The settings reader takes what it can: a value outside its field's range is not read
// and the program keeps its start value. What it writes from what it read reads back.
TEST(RoundTrip, EverySettingsFileTheProgramWritesReadsBack) {
  struct SettingsField {
    const char* name;
    int line;
    std::function<bool(const SettingsFileContents&)> read;
    bool (*accepted)(double);
  };
  const SettingsField fields[] = {
      {"latitude", 0, [](const auto& c) { return c.latitude.has_value(); }, IsSiteLatitude},
      {"longitude", 1, [](const auto& c) { return c.longitude.has_value(); }, IsSiteLongitude},
      {"height offset", 2, [](const auto& c) { return c.heightOffset.has_value(); }, WithinFloat},
      {"elevation mask", 3, [](const auto& c) { return c.elevationMask.has_value(); }, WithinFloat},
      {"GDOP threshold", 4, [](const auto& c) { return c.thresholdGDOP.has_value(); }, WithinFloat},
  };
  for (const SettingsField& field : fields) {
    for (const double value : kEdgeValues) {
      SCOPED_TRACE(std::string(field.name) + " = " + NumberText(value));
      std::vector<std::string> lines = LinesOf(FormatSettingsText({35.5f, 139.5f, 10}));
      lines[static_cast<std::size_t>(field.line)] = " " + NumberText(value) + " ";
      const SettingsFileContents read = ParseSettingsText(TextOf(lines));
      EXPECT_EQ(field.read(read), field.accepted(value));

      const SettingsToSave toSave{read.latitude.value_or(0.0f), read.longitude.value_or(0.0f),
                                  RoundHalfEvenToInt(read.elevationMask.value_or(10.0f))};
      const std::string written = FormatSettingsText(toSave);
      const SettingsFileContents again = ParseSettingsText(written);
      ASSERT_TRUE(again.latitude && again.longitude && again.heightOffset && again.elevationMask &&
                  again.thresholdGDOP)
          << written;
      EXPECT_EQ(FormatSettingsText({*again.latitude, *again.longitude, RoundHalfEvenToInt(*again.elevationMask)}),
                written);
    }
  }
}

// A line-data file of one roof and one wall line; each field is put in place by rewriting
// its line or its comma field.
std::vector<std::string> LineDataLines() {
  LineDataModel model;
  model.header = {30.0f, {657, 785, -13, 1}, 600.0f, 150.0f, 120.0f, 36.87f};
  testing::AppendBuilding(*model.buildings, {{-120, 80}, {-40, 80}, {-40, 20}, {-120, 80}}, 12.5f,
                          VertexPair::Image);
  WallTable& walls = *model.walls;
  walls.gFirstWallEdgeX.Set(0, -40.0f);
  walls.gFirstWallEdgeY.Set(0, 20.0f);
  walls.gSecondWallEdgeX.Set(0, -38.0f);
  walls.gSecondWallEdgeY.Set(0, -25.0f);
  walls.gWallEdgeNumber = 1;
  return LinesOf(WriteLineDataText(model.header, *model.buildings, walls));
}

std::string WrittenAfterOpening(const LineDataRead& read) {
  const LineDataModel model = ModelOf(read);
  return WriteLineDataText(model.header, *model.buildings, *model.walls);
}

// The line-data reader takes what fits and keeps the rest as it was; whatever it took, the
// editor's next save writes a text that its save after opening writes again unchanged.
TEST(RoundTrip, EveryLineDataFileSavedAfterOpeningIsSavedAgainUnchanged) {
  using Put = std::function<void(std::vector<std::string>&, const std::string&)>;
  const auto field = [](int line, int index) -> Put {
    return [line, index](std::vector<std::string>& lines, const std::string& value) {
      std::vector<std::string> fields;
      std::string& text = lines[static_cast<std::size_t>(line - 1)];
      for (std::size_t start = 0;;) {
        const std::size_t comma = text.find(',', start);
        fields.push_back(text.substr(start, comma - start));
        if (comma == std::string::npos) break;
        start = comma + 1;
      }
      fields[static_cast<std::size_t>(index)] = value;
      text.clear();
      for (const std::string& piece : fields) text += (text.empty() ? "" : ",") + piece;
    };
  };
  const std::pair<const char*, Put> fields[] = {
      {"north angle (line 1)", field(1, 0)},       {"photo box height (line 2)", field(2, 0)},
      {"photo box left (line 2)", field(2, 3)},    {"flat-view altitude (line 3)", field(3, 0)},
      {"slant distance (line 3)", field(3, 1)},    {"oblique altitude (line 3)", field(3, 2)},
      {"tilt (line 3)", field(3, 3)},              {"vertex x", field(5, 0)},
      {"vertex y", field(5, 1)},                   {"roof start", field(10, 0)},
      {"roof height", field(10, 3)},               {"wall top x", field(12, 0)},
      {"wall foot y", field(12, 3)},               {"wall owner", field(12, 4)},
  };
  for (const auto& [name, put] : fields) {
    for (const double value : kEdgeValues) {
      SCOPED_TRACE(std::string(name) + " = " + NumberText(value));
      std::vector<std::string> lines = LineDataLines();
      put(lines, NumberText(value));
      const std::optional<LineDataRead> read = ReadLineDataText(TextOf(lines));
      ASSERT_TRUE(read.has_value());
      const std::string written = WrittenAfterOpening(*read);
      const std::optional<LineDataRead> again = ReadLineDataText(written);
      ASSERT_TRUE(again.has_value()) << written;
      EXPECT_EQ(WrittenAfterOpening(*again), written);
    }
  }
}

}  // namespace
}  // namespace umbrane
