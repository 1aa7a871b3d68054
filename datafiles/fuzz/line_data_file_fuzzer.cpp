// Line-data files of the building-line editor. The reader refuses a text that holds no line
// data; from any other it takes what it can and never reaches past a table: what it read
// fits the tables, holds only finite values and a photo box within its bounds; put into the
// tables and written, it reads back, and a second writing gives the same text.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "datafiles/line_data_file.h"
#include "fuzz_check.h"

namespace {

using namespace umbrane;

bool Finite(const std::optional<float>& value) { return !value || std::isfinite(*value); }

void CheckFitsTheTables(const LineDataRead& read) {
  UMBRANE_FUZZ_CHECK(read.vertices.size() <= static_cast<std::size_t>(BuildingTable::kVertexSlots));
  UMBRANE_FUZZ_CHECK(read.roofs.size() <= static_cast<std::size_t>(BuildingTable::kBuildings));
  UMBRANE_FUZZ_CHECK(read.walls.size() <= static_cast<std::size_t>(WallTable::kWallLines));
  UMBRANE_FUZZ_CHECK(read.gNorthAngle >= 0.0f && read.gNorthAngle <= 360.0f);
  if (read.photoBox) {
    UMBRANE_FUZZ_CHECK(read.photoBox->height >= 1 && read.photoBox->height <= kLargestPhotoBoxSide);
    UMBRANE_FUZZ_CHECK(read.photoBox->width >= 1 && read.photoBox->width <= kLargestPhotoBoxSide);
    UMBRANE_FUZZ_CHECK(std::abs(read.photoBox->top) <= kFarthestPhotoBoxOffset &&
                       std::abs(read.photoBox->left) <= kFarthestPhotoBoxOffset);
  }
  UMBRANE_FUZZ_CHECK(Finite(read.gSourceHeight) && Finite(read.gFlatHeight) && Finite(read.gSlideHeight) &&
                     Finite(read.gSlideAngle));
  for (const auto& vertex : read.vertices) {
    if (vertex) UMBRANE_FUZZ_CHECK(Finite(vertex->x) && Finite(vertex->y) && Finite(vertex->flatX) && Finite(vertex->flatY));
  }
  for (const auto& roof : read.roofs) {
    if (!roof) continue;
    UMBRANE_FUZZ_CHECK(roof->start && roof->points && *roof->start >= 0 && *roof->points >= 0 &&
                       *roof->start + *roof->points <= BuildingTable::kVertexSlots);
    UMBRANE_FUZZ_CHECK(Finite(roof->height));
  }
  for (const auto& wall : read.walls) {
    if (wall) UMBRANE_FUZZ_CHECK(Finite(wall->topX) && Finite(wall->topY) && Finite(wall->footX) && Finite(wall->footY));
  }
}

// The text the editor writes after opening the file into empty tables.
std::string WrittenAfterOpening(const LineDataRead& read) {
  LineDataHeader header;
  BuildingTable buildings;
  WallTable walls;
  ApplyLineDataHeader(read, header);
  ApplyLineDataTables(read, buildings, walls);
  UMBRANE_FUZZ_CHECK(buildings.gTopAreaPointTotalNumber == static_cast<int>(read.vertices.size()));
  UMBRANE_FUZZ_CHECK(buildings.gEachTopAreaNumber == static_cast<int>(read.roofs.size()));
  UMBRANE_FUZZ_CHECK(walls.gWallEdgeNumber == static_cast<int>(read.walls.size()));
  return WriteLineDataText(header, buildings, walls);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::optional<LineDataRead> read =
      ReadLineDataText(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!read) return 0;  // refused: the editor changes nothing
  CheckFitsTheTables(*read);
  const std::string written = WrittenAfterOpening(*read);
  const std::optional<LineDataRead> again = ReadLineDataText(written);
  UMBRANE_FUZZ_CHECK(again.has_value());
  CheckFitsTheTables(*again);
  UMBRANE_FUZZ_CHECK(again->vertices.size() == read->vertices.size() && again->roofs.size() == read->roofs.size() &&
                     again->walls.size() == read->walls.size());
  // The writer's text is a function of what was read: what reads back as the very values
  // read before is written the same, and only a text whose values the writer rounded needs
  // writing again to show that the second save keeps it.
  if (!(*again == *read)) UMBRANE_FUZZ_CHECK(WrittenAfterOpening(*again) == written);
  return 0;
}
