/*
 * Exercises a table of text cells that also reads and writes numbers and sorts its rows by one
 * column. Out-of-range access is reported by the return value or read as empty. Sorting depends on
 * state set beforehand, the column and the two ends of the row selection, so the tests set these
 * in a fixed order before calling Sort.
 */
#include "core/scratch_table.h"

#include <gtest/gtest.h>

#include <vector>

namespace umbrane {
namespace {

// Includes the fixed rows, so a list with a header yields an empty first text.
std::vector<std::string> Column(const ScratchTable& table, int col) {
  std::vector<std::string> texts;
  for (int row = 0; row < table.Rows(); ++row) texts.push_back(table.TextMatrix(row, col));
  return texts;
}

// A list with one fixed header row and data rows appended with a running counter.
ScratchTable ListOf(const std::vector<std::pair<std::string, std::string>>& rows) {
  // Two columns and one fixed row; the row count is set separately and has to be large enough
  // before any cell is written.
  ScratchTable table(2, 1);
  table.SetRows(static_cast<int>(rows.size()) + 1);
  int counter = 1;
  for (const auto& [key, tag] : rows) {
    table.SetTextMatrix(counter, 0, key);
    table.SetTextMatrix(counter, 1, tag);
    ++counter;
  }
  return table;
}

TEST(ScratchTable, NumbersAreTextAndEmptyReadsZero) {
  ScratchTable table(3, 0);
  ASSERT_TRUE(table.SetRows(2));
  EXPECT_TRUE(table.SetNumberMatrix(0, 0, 162));
  EXPECT_TRUE(table.SetNumberMatrix(0, 1, -1));
  EXPECT_TRUE(table.SetNumberMatrix(0, 2, 0.5));
  EXPECT_EQ(table.TextMatrix(0, 0), "162");
  EXPECT_EQ(table.TextMatrix(0, 1), "-1");
  EXPECT_EQ(table.TextMatrix(0, 2), "0.5");
  EXPECT_EQ(table.NumberMatrix(0, 1), -1.0);
  EXPECT_EQ(table.NumberMatrix(1, 0), 0.0);
}

TEST(ScratchTable, AccessAtOrBeyondTheRowCountFails) {
  ScratchTable table(2, 1);
  ASSERT_TRUE(table.SetRows(3));
  EXPECT_FALSE(table.SetTextMatrix(3, 0, "x"));
  EXPECT_FALSE(table.SetTextMatrix(0, 2, "x"));
  EXPECT_FALSE(table.SetTextMatrix(-1, 0, "x"));
  EXPECT_EQ(table.TextMatrix(3, 0), "");
  EXPECT_EQ(table.NumberMatrix(99, 1), 0.0);
  EXPECT_FALSE(table.SetRows(0)) << "fewer rows than fixed rows";
  EXPECT_EQ(table.Rows(), 3);
}

TEST(ScratchTable, ClearEmptiesCellsAndKeepsCounts) {
  ScratchTable table(2, 0);
  table.SetRows(2);
  table.SetTextMatrix(1, 1, "7");
  table.Clear();
  EXPECT_EQ(table.Rows(), 2);
  EXPECT_EQ(table.TextMatrix(1, 1), "");
  table.SetRows(1);
  table.SetRows(2);
  EXPECT_EQ(table.TextMatrix(1, 1), "") << "a row added again starts empty";
}

TEST(ScratchTable, SortsNumericTextAsNumbersAndKeepsTiesInOrder) {
  // The tags show that whole rows move and that the two equal keys keep their order, b before d.
  // The empty key counts as 0 and lands between -1 and 1.5.
  ScratchTable table = ListOf({{"10", "a"}, {"2", "b"}, {"-1", "c"}, {"2", "d"}, {"", "e"}, {"1.5", "f"}});
  table.SetCol(0);
  table.SetRow(1);
  // The far end comes last because choosing a column collapses the selection to a single row.
  table.SetRowSel(table.Rows() - 1);
  table.Sort();
  EXPECT_EQ(Column(table, 0), (std::vector<std::string>{"", "-1", "", "1.5", "2", "2", "10"}));
  EXPECT_EQ(Column(table, 1), (std::vector<std::string>{"", "c", "e", "f", "b", "d", "a"}));
}

TEST(ScratchTable, SortsOnlyTheSelectedRows) {
  // Only rows 2 to 4 are selected, so 4, 3, 2 turn into 2, 3, 4 while 5 and 1 stay in place.
  ScratchTable table = ListOf({{"5", "a"}, {"4", "b"}, {"3", "c"}, {"2", "d"}, {"1", "e"}});
  table.SetCol(0);
  table.SetRow(4);
  table.SetRowSel(2);  // either order of the ends
  table.Sort();
  EXPECT_EQ(Column(table, 0), (std::vector<std::string>{"", "5", "2", "3", "4", "1"}));
}

TEST(ScratchTable, EqualEndsSortEveryRowButTheFixedOnes) {
  ScratchTable table = ListOf({{"3", "a"}, {"1", "b"}, {"2", "c"}});
  table.SetTextMatrix(0, 0, "9");  // the header row never moves
  table.SetRow(2);
  table.SetRowSel(3);
  table.SetCol(0);  // collapses the selection to row 2 alone
  EXPECT_EQ(table.RowSel(), 2);
  table.Sort();
  EXPECT_EQ(Column(table, 0), (std::vector<std::string>{"9", "1", "2", "3"}));
}

TEST(ScratchTable, OtherTextsSortAfterNumbers) {
  ScratchTable table(1, 0);
  table.SetRows(5);
  // 1a is not a number as a whole, so it sorts as text, after 10 and before a.
  const char* texts[] = {"b", "10", "a", "2", "1a"};
  for (int row = 0; row < 5; ++row) table.SetTextMatrix(row, 0, texts[row]);
  // No second end is set, so the selection is one row and Sort takes all five, as there are no
  // fixed rows.
  table.SetRow(0);
  table.Sort();
  EXPECT_EQ(Column(table, 0), (std::vector<std::string>{"2", "10", "1a", "a", "b"}));
}

}  // namespace
}  // namespace umbrane
