/*
 * Writes a project as ordered text lines and reads such text back. Both directions spell out the
 * same field sequence by hand, so a field added, dropped or moved in FormatProjectText must change
 * at the same place in ParseProjectText. Parsing pulls lines from one reader, checks the values in
 * groups, fills a local ProjectData and ends with BuildingsFollowOneAnother over the finished
 * table. ReadProjectFile adds the loading of the text.
 */
#include "datafiles/project_file.h"

#include <cstdint>

#include "core/compute_settings.h"
#include "core/number_text.h"
#include "core/numeric_rules.h"
#include "core/site_range.h"
#include "datafiles/number_lines.h"

namespace umbrane {
namespace {

constexpr int kLastZoomStep = 40;
constexpr int kLastMaskIndex = 30;

// Gives "0,5,12.5" for a building that starts at slot 0 with five stored points and height 12.5;
// the parser takes the three fields by these positions.
std::string BuildingLine(const BuildingTable& table, int k) {
  return std::to_string(table.gEachTopAreaStartNum[k]) + "," + std::to_string(table.gEachTopAreaPointNum[k]) + "," +
         FormatStoredWithPattern(table.gFlatTopHeight[k], "###0.0");
}

std::string VertexLine(const BuildingTable& table, int i) {
  return FormatStoredWithPattern(table.gGoogleBillTopAreaX[i], "#####0.0") + "," +
         FormatStoredWithPattern(table.gGoogleBillTopAreaY[i], "#####0.0");
}

// The elevation-mask list takes the index nearest the stored value and never rests below 3.
std::optional<float> MaskIndexOf(float storedMask) {
  // Rounding comes before both limits: 30.5 goes to the even 30 and is taken, 30.6 goes to 31 and
  // is refused, and 2.5 goes to 2 and is raised to 3.
  const std::int32_t index = RoundHalfEvenToInt(storedMask);
  if (index > kLastMaskIndex) return std::nullopt;
  return static_cast<float>(index < kLowestElevationMaskIndex ? kLowestElevationMaskIndex : index);
}

// Walks the buildings with the slot where the next one must start. Starts 0 and 5 with counts 5
// and 4 move nextSlot from 0 to 5 to 9, which must equal the total. A gap, an overlap or a
// negative count fails; a building of no points passes, and a table without buildings needs a
// total of 0.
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
  NumberLineWriter out;
  out.Number(std::int32_t{project.gScaleFacterNum});
  out.Number(project.gDisplayScaleRate);
  out.Number(project.gOffsetX);
  out.Number(project.gOffsetY);
  out.Number(project.gCurrentLatitude);
  out.Number(project.gCurrentLonditude);
  out.Number(project.gHeightOffset);
  out.Number(project.gElevationMask);
  out.Number(project.gThresholdGDOP);
  out.Number(std::int32_t{table.gEachTopAreaNumber});
  for (int k = 0; k < table.gEachTopAreaNumber; ++k) out.Line(BuildingLine(table, k));
  out.Number(std::int32_t{table.gTopAreaPointTotalNumber});
  for (int i = 0; i < table.gTopAreaPointTotalNumber; ++i) out.Line(VertexLine(table, i));
  return out.Text();
}

std::optional<ProjectData> ParseProjectText(std::string_view text, const ZoomTable& zoom) {
  NumberLineReader lines(text);
  ProjectData project;

  // Each call takes the next line, so these reads must stay in file order.
  const auto step = lines.NextInt16();
  const auto scale = lines.NextFloat();
  // Offset x and the GDOP threshold are kept as doubles but, like every other field, must
  // lie within the float range.
  const auto offsetX = DoubleWithinFloatRange(lines.NextNumber());
  const auto offsetY = lines.NextFloat();
  const auto latitude = SiteLatitude(lines.NextNumber());
  const auto longitude = SiteLongitude(lines.NextNumber());
  const auto heightOffset = lines.NextFloat();
  const auto storedMask = lines.NextFloat();
  if (!step || !scale || !offsetX || !offsetY || !latitude || !longitude || !heightOffset || !storedMask) {
    return std::nullopt;
  }
  // Checked before the step is used as an index into the zoom table below.
  if (*step < 0 || *step > kLastZoomStep) return std::nullopt;
  const auto maskIndex = MaskIndexOf(*storedMask);
  if (!maskIndex) return std::nullopt;
  const auto threshold = DoubleWithinFloatRange(lines.NextNumber());
  const auto buildingCount = lines.NextInt16();
  if (!threshold || !buildingCount) return std::nullopt;
  // Limits k to the table's building entries before any Set; slotCount gets the same test before
  // the vertex loop.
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
    const auto fields = lines.NextFields();
    if (!fields) return std::nullopt;
    const auto firstSlot = Int16Of(FieldNumber(*fields, 0));
    const auto storedPoints = Int16Of(FieldNumber(*fields, 1));
    const auto height = FloatOf(FieldNumber(*fields, 2));
    if (!firstSlot || !storedPoints || !height) return std::nullopt;
    table.gEachTopAreaStartNum.Set(k, *firstSlot);
    table.gEachTopAreaPointNum.Set(k, *storedPoints);
    table.gFlatTopHeight.Set(k, *height);
  }
  table.gEachTopAreaNumber = *buildingCount;

  const auto slotCount = lines.NextInt16();
  if (!slotCount || *slotCount < 0 || *slotCount > BuildingTable::kVertexSlots) return std::nullopt;
  for (int i = 0; i < *slotCount; ++i) {
    const auto fields = lines.NextFields();
    if (!fields) return std::nullopt;
    const auto x = FloatOf(FieldNumber(*fields, 0));
    const auto y = FloatOf(FieldNumber(*fields, 1));
    if (!x || !y) return std::nullopt;
    table.gGoogleBillTopAreaX.Set(i, *x);
    table.gGoogleBillTopAreaY.Set(i, *y);
  }
  table.gTopAreaPointTotalNumber = *slotCount;

  // Needs both counts set above. It also ties the buildings to the vertices read: starts and
  // counts that pass stay inside the filled slots.
  if (!BuildingsFollowOneAnother(table)) return std::nullopt;
  return project;
}

std::optional<ProjectData> ReadProjectFile(const std::string& path, const ZoomTable& zoom) {
  const std::optional<std::string> text = ReadFileText(path);
  if (!text) return std::nullopt;
  return ParseProjectText(*text, zoom);
}

}  // namespace umbrane
