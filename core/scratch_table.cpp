/*
 * Holds rows of text cells and sorts whole rows by one column, treating a key as a number only
 * when its whole text is one. Numbers are stored as text and parsed again on reading. A sort takes
 * its column and range from the stored selection, so callers choose column and row first and
 * extend the range last, since either of those choices collapses it.
 */
#include "core/scratch_table.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

#include "core/blank_trim.h"
#include "core/number_text.h"

namespace umbrane {
namespace {

// The value of a cell whose whole text (blanks around it aside) is one number.
std::optional<double> WholeTextNumber(std::string_view text) {
  text = TrimBlanks(text);
  // A blank cell counts as 0, so it sorts after "-1" and before "2".
  if (text.empty()) return 0.0;
  // std::from_chars accepts a minus sign but no plus sign.
  if (text.front() == '+') text.remove_prefix(1);
  double value = 0.0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Leftover characters, as in "12a", make the cell plain text. Infinity and NaN do too, because a
  // NaN key would break the strict weak order the sort relies on.
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

// Strict weak order of the generic ascending sort: numbers first by value, then other texts.
bool SortsBefore(const std::string& a, const std::string& b) {
  const std::optional<double> x = WholeTextNumber(a);
  const std::optional<double> y = WholeTextNumber(b);
  if (x && y) return *x < *y;
  if (x || y) return x.has_value();
  return a < b;
}

}  // namespace

// At least one column is kept, so the initial key column 0 exists in every row.
ScratchTable::ScratchTable(int cols, int fixedRows)
    : cols_(std::max(cols, 1)), fixedRows_(std::max(fixedRows, 0)) {
  cells_.assign(static_cast<std::size_t>(fixedRows_), std::vector<std::string>(static_cast<std::size_t>(cols_)));
}

void ScratchTable::Clear() {
  for (auto& row : cells_) std::fill(row.begin(), row.end(), std::string());
}

bool ScratchTable::SetRows(int rows) {
  if (rows < fixedRows_) return false;
  cells_.resize(static_cast<std::size_t>(rows), std::vector<std::string>(static_cast<std::size_t>(cols_)));
  // The selection follows a shrinking table: with row 7 selected, cutting to 4 rows moves it to
  // row 3.
  row_ = std::min(row_, std::max(rows - 1, 0));
  rowSel_ = std::min(rowSel_, std::max(rows - 1, 0));
  return true;
}

const std::string& ScratchTable::TextMatrix(int row, int col) const {
  static const std::string kEmpty;
  if (!Contains(row, col)) return kEmpty;
  return cells_[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
}

bool ScratchTable::SetTextMatrix(int row, int col, std::string_view text) {
  if (!Contains(row, col)) return false;
  cells_[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)] = std::string(text);
  return true;
}

double ScratchTable::NumberMatrix(int row, int col) const { return LeadingNumber(TextMatrix(row, col)); }

bool ScratchTable::SetNumberMatrix(int row, int col, double value) {
  return SetTextMatrix(row, col, FormatTextBoxNumber(value));
}

bool ScratchTable::SetCol(int col) {
  if (col < 0 || col >= cols_) return false;
  col_ = col;
  rowSel_ = row_;
  return true;
}

bool ScratchTable::SetRow(int row) {
  if (row < 0 || row >= Rows()) return false;
  row_ = row;
  rowSel_ = row;
  return true;
}

bool ScratchTable::SetRowSel(int row) {
  if (row < 0 || row >= Rows()) return false;
  rowSel_ = row;
  return true;
}

void ScratchTable::Sort() {
  int first = std::min(row_, rowSel_);
  int last = std::max(row_, rowSel_);
  if (first == last) {
    first = fixedRows_;
    last = Rows() - 1;
  }
  // With one fixed row, a selection of rows 0 to 5 sorts rows 1 to 5. An empty table or a single
  // remaining row returns below.
  first = std::max(first, fixedRows_);
  if (last >= Rows() || first >= last) return;

  const std::size_t key = static_cast<std::size_t>(col_);
  std::stable_sort(cells_.begin() + first, cells_.begin() + last + 1,
                   [key](const std::vector<std::string>& a, const std::vector<std::string>& b) {
                     return SortsBefore(a[key], b[key]);
                   });
}

}  // namespace umbrane
