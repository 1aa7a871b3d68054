#include "core/footprint_rasterizer.h"

#include <algorithm>
#include <cstdint>

#include "core/edge_crossing_pairing.h"
#include "core/numeric_rules.h"

namespace umbrane {
namespace {

// Cell offset of a plan coordinate: the quotient stays a 32-bit float and rounds half to
// even; huge values saturate instead of overflowing.
std::int64_t CellOffset(float coordinate, float cellSize) {
  const float quotient = coordinate / cellSize;
  return RoundHalfEvenToInt(quotient);
}

int ClampColumn(const RasterFrame& frame, std::int64_t offset) {
  return static_cast<int>(std::clamp<std::int64_t>(frame.centerIX + offset, 0, kRasterLastColumn));
}

int ClampRow(const RasterFrame& frame, std::int64_t offset) {
  return static_cast<int>(std::clamp<std::int64_t>(frame.centerIY + offset, 0, kRasterLastRow));
}

bool HasRoomFor(const CrossingTable& table, std::int64_t count) {
  return count <= static_cast<std::int64_t>(kMaxEdgeCrossings - table.size());
}

void Append(CrossingTable& table, const RasterFrame& frame, int buildingIndex, std::int64_t columnOffset,
            std::int64_t rowOffset, int direction) {
  EdgeCrossing crossing;
  crossing.footprint = buildingIndex + 1;
  crossing.column = ClampColumn(frame, columnOffset);
  crossing.row = ClampRow(frame, rowOffset);
  crossing.direction = direction;
  table.push_back(crossing);
}

}  // namespace

bool RasterizeFootprintEdge(CrossingTable& table, const RasterFrame& frame, float xFrom, float yFrom,
                            float xTo, float yTo, int buildingIndex) {
  const float s = frame.cellSize;
  if (yFrom == yTo) {
    // A horizontal edge, a zero-length one included, marks both of its ends.
    if (!HasRoomFor(table, 2)) return false;
    const std::int64_t row = CellOffset(yFrom, s);
    Append(table, frame, buildingIndex, CellOffset(xFrom, s), row, 0);
    Append(table, frame, buildingIndex, CellOffset(xTo, s), row, 0);
    return true;
  }

  const int direction = yFrom < yTo ? 1 : -1;
  const float xl = direction == 1 ? xFrom : xTo;
  const float yl = direction == 1 ? yFrom : yTo;
  const float xh = direction == 1 ? xTo : xFrom;
  const float yh = direction == 1 ? yTo : yFrom;
  const std::int64_t lowRow = CellOffset(yl, s);
  const std::int64_t highRow = CellOffset(yh, s);
  const std::int64_t steps = std::max<std::int64_t>(highRow - lowRow, 0);
  // The rows spanned are counted before clamping, so a vertex far outside the grid costs
  // its full span against the cap.
  if (!HasRoomFor(table, steps + 1)) return false;

  if (xFrom == xTo || steps == 0) {
    // A vertical edge, or a sloped one within one row: every crossing at the column of the
    // previous vertex.
    const std::int64_t column = CellOffset(xFrom, s);
    for (std::int64_t k = 0; k <= steps; ++k) Append(table, frame, buildingIndex, column, lowRow + k, direction);
    return true;
  }

  // A sloped edge spreads its crossings evenly from the lower end to the upper end, one per
  // row; every intermediate stays a 32-bit float.
  const float width = xh - xl;
  const float step = width / static_cast<float>(steps);
  for (std::int64_t k = 0; k <= steps; ++k) {
    const float along = static_cast<float>(k) * step;
    const float x = xl + along;
    Append(table, frame, buildingIndex, CellOffset(x, s), lowRow + k, direction);
  }
  return true;
}

bool CollectFootprintEdgeCells(const BuildingTable& buildings, const RasterFrame& frame, CrossingTable& table) {
  table.clear();
  const int buildingCount = std::clamp<int>(buildings.gEachTopAreaNumber, 0, BuildingTable::kBuildings);
  for (int k = 0; k < buildingCount; ++k) {
    if (!BuildingSlotsAreValid(buildings, k)) continue;
    const int start = buildings.gEachTopAreaStartNum[k];
    const int count = buildings.gEachTopAreaPointNum[k];
    for (int slot = start + 1; slot < start + count; ++slot) {
      const bool stored = RasterizeFootprintEdge(
          table, frame, buildings.gGoogleBillTopAreaX[slot - 1], buildings.gGoogleBillTopAreaY[slot - 1],
          buildings.gGoogleBillTopAreaX[slot], buildings.gGoogleBillTopAreaY[slot], k);
      if (!stored) {
        table.clear();
        table.shrink_to_fit();
        return false;
      }
    }
  }
  return true;
}

void FillFootprintSpans(const CrossingTable& table, const BuildingTable& buildings, HeightGrid& heightGrid) {
  const std::size_t rows = table.size();
  for (std::size_t i = 0; i < rows; ++i) {
    const int groupSize = table[i].groupSize;
    if (groupSize <= 0) continue;
    const float height = buildings.gFlatTopHeight[table[i].footprint - 1];
    const std::size_t end = std::min(rows, i + static_cast<std::size_t>(groupSize));
    int lastMark = 0;
    int startColumn = 0;
    for (std::size_t j = i; j < end; ++j) {
      const EdgeCrossing& crossing = table[j];
      if (crossing.spanMark == kSpanStart) {
        startColumn = crossing.column;
        lastMark = kSpanStart;
      } else if (crossing.spanMark == kSpanEnd && lastMark == kSpanStart) {
        for (int column = startColumn; column <= crossing.column; ++column) {
          heightGrid.Set(column, crossing.row, height);
        }
        lastMark = kSpanEnd;
      }
    }
  }
}

bool BuildHeightGrid(const BuildingTable& buildings, const RasterFrame& frame, CrossingTable& table,
                     HeightGrid& heightGrid) {
  if (!CollectFootprintEdgeCells(buildings, frame, table)) return false;
  PairEdgeCrossings(table);
  FillFootprintSpans(table, buildings, heightGrid);
  return true;
}

}  // namespace umbrane
