#pragma once
// A sortable table of text cells used as a working list: rows of numbers kept as plain
// decimal text, sorted ascending on one key column over a range of rows.
//
// Columns and fixed rows are set when the table is made; the row count changes at run
// time. Fixed rows (a header) never sort. A read or write at or beyond the row count fails:
// a read gives the empty text (which reads as the number 0), a write is skipped and
// returns false.

#include <string>
#include <string_view>
#include <vector>

namespace umbrane {

class ScratchTable {
 public:
  ScratchTable(int cols, int fixedRows);

  // Empties every cell; the row and column counts stay.
  void Clear();

  int Rows() const { return static_cast<int>(cells_.size()); }
  // Drops rows from the end or adds empty ones. Fails below the fixed rows.
  bool SetRows(int rows);
  int Cols() const { return cols_; }
  int FixedRows() const { return fixedRows_; }

  const std::string& TextMatrix(int row, int col) const;
  bool SetTextMatrix(int row, int col, std::string_view text);

  // A cell as a number: its leading number, 0 when empty or when it holds none.
  double NumberMatrix(int row, int col) const;
  // Writes the number as plain decimal text ("162", "-1", "0.5").
  bool SetNumberMatrix(int row, int col, double value);

  // The sort key column and the row range of the next sort. Setting Col or Row collapses
  // the selection to that cell (RowSel = Row); RowSel then extends it.
  int Col() const { return col_; }
  bool SetCol(int col);
  int Row() const { return row_; }
  bool SetRow(int row);
  int RowSel() const { return rowSel_; }
  bool SetRowSel(int row);

  // Generic ascending sort of whole rows Row..RowSel (either order) on column Col; when Row
  // equals RowSel every non-fixed row sorts, so a block of one row must not be sorted this
  // way. Numeric texts (an empty cell is 0) compare as numbers and come before other texts,
  // which compare byte by byte. Rows with equal keys keep their order.
  void Sort();

 private:
  bool Contains(int row, int col) const { return row >= 0 && row < Rows() && col >= 0 && col < cols_; }

  int cols_;
  int fixedRows_;
  std::vector<std::vector<std::string>> cells_;
  int col_ = 0;
  int row_ = 0;
  int rowSel_ = 0;
};

}  // namespace umbrane
