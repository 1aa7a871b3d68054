#pragma once
// Fixed-capacity arrays whose indexes may come from files, clicks or arithmetic on them.
// No index can leave the storage: a read outside the range gives the element type's zero
// value (0 or the empty text) and a write outside it is skipped and reported as false.
// This keeps the program's rule that a failing statement is skipped, without ever touching
// memory that does not belong to the array.

#include <algorithm>
#include <array>
#include <cstddef>
#include <vector>

namespace umbrane {

template <typename T, int Count>
class BoundedArray {
  static_assert(Count > 0, "a bounded array holds at least one element");

 public:
  static constexpr int kCount = Count;     // number of elements
  static constexpr int kLast = Count - 1;  // highest valid index

  static constexpr bool Contains(long long index) { return index >= 0 && index < Count; }

  const T& Get(long long index) const {
    static const T kZero{};
    return Contains(index) ? items_[static_cast<std::size_t>(index)] : kZero;
  }
  const T& operator[](long long index) const { return Get(index); }

  // Returns false, and changes nothing, when the index lies outside the array.
  bool Set(long long index, const T& value) {
    if (!Contains(index)) return false;
    items_[static_cast<std::size_t>(index)] = value;
    return true;
  }

  // Sets elements first..last (both included, clipped to the array) to the value.
  void FillRange(long long first, long long last, const T& value) {
    const long long from = std::max<long long>(first, 0);
    const long long to = std::min<long long>(last, kLast);
    for (long long i = from; i <= to; ++i) items_[static_cast<std::size_t>(i)] = value;
  }
  void Fill(const T& value) { items_.fill(value); }

  constexpr int size() const { return Count; }
  // Direct read access for tight loops that have already checked their range.
  const T* data() const { return items_.data(); }

  bool operator==(const BoundedArray&) const = default;

 private:
  std::array<T, Count> items_{};
};

// A two-dimensional bounded array addressed (column, row), stored column by column.
// Kept on the heap so that an aggregate holding large grids can live on any stack.
template <typename T, int Columns, int Rows>
class BoundedGrid {
  static_assert(Columns > 0 && Rows > 0, "a bounded grid holds at least one cell");

 public:
  static constexpr int kColumns = Columns;
  static constexpr int kRows = Rows;
  static constexpr int kLastColumn = Columns - 1;
  static constexpr int kLastRow = Rows - 1;

  BoundedGrid() : cells_(static_cast<std::size_t>(Columns) * Rows, T{}) {}

  static constexpr bool Contains(long long column, long long row) {
    return column >= 0 && column < Columns && row >= 0 && row < Rows;
  }

  T Get(long long column, long long row) const {
    return Contains(column, row) ? cells_[Offset(column, row)] : T{};
  }

  // Returns false, and changes nothing, when the cell lies outside the grid.
  bool Set(long long column, long long row, const T& value) {
    if (!Contains(column, row)) return false;
    cells_[Offset(column, row)] = value;
    return true;
  }

  // Sets the cells of columns firstColumn..lastColumn by rows firstRow..lastRow (both ends
  // included, clipped to the grid) to the value.
  void FillBlock(long long firstColumn, long long lastColumn, long long firstRow, long long lastRow,
                 const T& value) {
    const long long c0 = std::max<long long>(firstColumn, 0);
    const long long c1 = std::min<long long>(lastColumn, kLastColumn);
    const long long r0 = std::max<long long>(firstRow, 0);
    const long long r1 = std::min<long long>(lastRow, kLastRow);
    for (long long c = c0; c <= c1; ++c) {
      for (long long r = r0; r <= r1; ++r) cells_[Offset(c, r)] = value;
    }
  }
  void Fill(const T& value) { std::fill(cells_.begin(), cells_.end(), value); }

  bool operator==(const BoundedGrid&) const = default;

 private:
  static std::size_t Offset(long long column, long long row) {
    return static_cast<std::size_t>(column) * Rows + static_cast<std::size_t>(row);
  }

  std::vector<T> cells_;
};

}  // namespace umbrane
