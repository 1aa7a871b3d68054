/*
 * Drives the calendar control through its own methods and its widgets' signals, and checks the
 * date it holds, what it draws and what it tells its host. A test calls Create with a fixed day,
 * acts on the control, then reads back cells, lists and recorded events. Row 0 of the grid is the
 * weekday header, and rows 1 to 6 hold the days, Sunday in column 0. A cell's day number is (row -
 * 1) * 7 + column + 1, less the column of the month's 1st; numbers outside the month fall in a
 * neighbouring one.
 */
#include "datepicker/calencer_ocx.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QTableWidget>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace dayplate {
namespace {

// A control in a container as the host makes it, created on a day the test chooses,
// recording what it tells its host.
class CalencerOCXTest : public testing::Test {
 protected:
  // The click callback reads control_ when it is called, so no click may be raised while a control
  // is being built: control_ is then still empty or, on a second call, the previous control. A
  // second call also destroys the old container before the old control.
  void Create(QDate today) {
    container_ = std::make_unique<QWidget>();
    container_->resize(225, 181);
    CalencerOCX::HostCallbacks callbacks;
    // The value is read inside the event, so the recorded text shows whether the new date was
    // already stored when the host heard of the click.
    callbacks.click = [this] { clicks_.push_back(control_->Value().toStdString()); };
    callbacks.propertyChanged = [this](const char* name) { changes_.emplace_back(name); };
    control_ = std::make_unique<CalencerOCX>(container_.get(), today, callbacks);
  }

  // Usable only while the container lives: the control's View() is null once the container is
  // gone.
  CalendarView& View() { return *control_->View(); }
  QString Cell(int row, int column) { return View().CellText(row, column); }
  QString YearShown() { return View().YearCmb->currentText(); }
  QString MonthShown() { return View().MonthCmb->currentText(); }

  // The cells whose background is the highlight, as "row,column" texts.
  std::vector<std::string> HighlightedCells() {
    std::vector<std::string> cells;
    for (int row = 1; row <= 6; ++row) {
      for (int column = 0; column < 7; ++column) {
        if (View().CellBackground(row, column) == kHighlightBack) {
          cells.push_back(std::to_string(row) + "," + std::to_string(column));
        }
      }
    }
    return cells;
  }

  // The month on the grid, read from its cells: the first and last blue day.
  std::string MonthOnGrid() {
    int last = 0;
    for (int row = 1; row <= 6; ++row) {
      for (int column = 0; column < 7; ++column) {
        // Testing for grey rather than for blue keeps the highlighted day in the count. It has a
        // text colour of its own and may be the month's last, as 31 December 2000 is once picked.
        if (View().CellTextColor(row, column) != kOtherMonthGrey) {
          last = std::max(last, Cell(row, column).toInt());
        }
      }
    }
    return "1.." + std::to_string(last);
  }

  // Declared before the control, so that at the end of a test the control is destroyed first and
  // its container after it.
  std::unique_ptr<QWidget> container_;
  std::unique_ptr<CalencerOCX> control_;
  std::vector<std::string> clicks_;
  std::vector<std::string> changes_;
};

TEST_F(CalencerOCXTest, NewInstanceShowsTodayOnListsAndGrid) {
  Create(QDate(2005, 3, 15));
  EXPECT_EQ(control_->Value(), "2005/03/15");
  EXPECT_FALSE(control_->Visible());
  EXPECT_EQ(YearShown(), "2005");
  // The list starts at 2001, so 2005 is at index 4.
  EXPECT_EQ(View().YearCmb->currentIndex(), 4);
  EXPECT_EQ(MonthShown(), "3");
  EXPECT_EQ(View().MonthCmb->currentIndex(), 2);
  EXPECT_EQ(View().MonthCmb->count(), 12);
  EXPECT_EQ(View().MonthCmb->itemText(0), "1");

  const QStringList header = {"日", "月", "火", "水", "木", "金", "土"};
  for (int column = 0; column < 7; ++column) EXPECT_EQ(Cell(0, column), header[column]);
  // March 2005: 27 28 of February in grey, then the 1st on Tuesday.
  EXPECT_EQ(Cell(1, 0), "27");
  EXPECT_EQ(View().CellTextColor(1, 0), kOtherMonthGrey);
  EXPECT_EQ(Cell(1, 2), "1");
  EXPECT_EQ(View().CellTextColor(1, 2), kDayBlue);
  // The 1st is in column 2, so this cell holds 14 + 2 + 1 - 2 = 15.
  EXPECT_EQ(Cell(3, 2), "15");
  EXPECT_EQ(View().CellTextColor(3, 2), kHighlightText);
  EXPECT_EQ(View().CellBackground(3, 2), kHighlightBack);
  EXPECT_EQ(HighlightedCells(), std::vector<std::string>{"3,2"});
  // Drawing the first month is no event for the host.
  EXPECT_TRUE(clicks_.empty());
  EXPECT_TRUE(changes_.empty());
}

TEST_F(CalencerOCXTest, PartsSitWhereDesignedAndTheWholeGridShows) {
  Create(QDate(2005, 3, 15));
  // Twips at 15 to the pixel: frame 0,0 3375x2655; lists at 240,300 and 2040,300; grid
  // at 120,780 3135x1815.
  EXPECT_EQ(View().CalnderFlm->geometry(), QRect(0, 0, 225, 177));
  EXPECT_EQ(View().YearCmb->geometry(), QRect(16, 20, 73, 24));
  EXPECT_EQ(View().MonthCmb->geometry(), QRect(136, 20, 49, 24));
  EXPECT_EQ(View().CalenderGrid->geometry(), QRect(8, 52, 209, 121));
  EXPECT_EQ(View().YearLbl->text(), "年");
  EXPECT_EQ(View().MonthLbl->text(), "月");
  EXPECT_EQ(View().size(), container_->size());

  QTableWidget& grid = *View().CalenderGrid;
  grid.resize(grid.size());
  // The far edges of the last row and column in viewport coordinates: past the viewport's size,
  // some days would be cut off.
  const int lastRowBottom = grid.rowViewportPosition(6) + grid.rowHeight(6);
  const int lastColumnRight = grid.columnViewportPosition(6) + grid.columnWidth(6);
  EXPECT_LE(lastRowBottom, grid.viewport()->height());
  EXPECT_LE(lastColumnRight, grid.viewport()->width());
  // 430 / 15 is 28.67, rounded to the nearest pixel.
  EXPECT_EQ(grid.columnWidth(0), 29);  // 430 twips
}

TEST_F(CalencerOCXTest, YearListRunsFiveYearsPastTodayAndLeavesOutsideYearsAlone) {
  Create(QDate(2026, 12, 17));
  // 2001 to 2026 + 5 = 2031, both included, makes 31 years.
  EXPECT_EQ(View().YearCmb->count(), 31);
  EXPECT_EQ(View().YearCmb->itemText(0), "2001");
  EXPECT_EQ(View().YearCmb->itemText(30), "2031");
  EXPECT_EQ(YearShown(), "2026");
  EXPECT_EQ(control_->Value(), "2026/12/17");

  // A year the list lacks leaves the list as it was; the month list still moves.
  QString outside = "1999/05/01";
  control_->SetUpCalender(outside);
  EXPECT_EQ(outside, "1999/05/01");
  EXPECT_EQ(View().YearCmb->count(), 62);  // a second call appends again
  EXPECT_EQ(View().MonthCmb->count(), 24);
  EXPECT_EQ(YearShown(), "2026");
  EXPECT_EQ(View().MonthCmb->currentIndex(), 4);
}

TEST_F(CalencerOCXTest, ReadingValueAndSettingpDate1DrawNothing) {
  Create(QDate(2005, 3, 15));
  (void)control_->Value();
  // Value reads this text back, so writing it directly changes the date with neither a redraw nor
  // an event.
  control_->pDate1 = "2006/07/04";
  EXPECT_EQ(control_->Value(), "2006/07/04");
  EXPECT_EQ(Cell(3, 2), "15");
  EXPECT_EQ(HighlightedCells(), std::vector<std::string>{"3,2"});
  EXPECT_TRUE(changes_.empty());
}

TEST_F(CalencerOCXTest, SettingValueDrawsItsMonthOnceHighlightedAndKeepsTheLists) {
  Create(QDate(2005, 3, 15));
  EXPECT_TRUE(control_->SetValue("2006/07/04"));
  EXPECT_EQ(control_->Value(), "2006/07/04");
  // July 2006 begins on a Saturday: the 4th is in row 2, Tuesday.
  EXPECT_EQ(Cell(1, 6), "1");
  EXPECT_EQ(Cell(2, 2), "4");
  EXPECT_EQ(HighlightedCells(), std::vector<std::string>{"2,2"});
  // From here the lists say March 2005 while the grid shows July 2006, so the lists cannot tell
  // which month is drawn.
  EXPECT_EQ(YearShown(), "2005");
  EXPECT_EQ(MonthShown(), "3");
  EXPECT_EQ(changes_, std::vector<std::string>{"Value"});
  EXPECT_TRUE(clicks_.empty());
}

TEST_F(CalencerOCXTest, ABadValueKeepsTheMonthShownAndFails) {
  Create(QDate(2005, 3, 15));
  for (const char* text : {"2005/13/01", "0000/01/01", "tomorrow", ""}) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(control_->SetValue(text));
    EXPECT_EQ(control_->Value(), text);  // the text is stored all the same
    // If a failed draw left updates off, the grid would stop repainting for good.
    EXPECT_TRUE(View().CalenderGrid->updatesEnabled());
    EXPECT_EQ(Cell(3, 2), "15");
    EXPECT_EQ(HighlightedCells(), std::vector<std::string>{"3,2"});
  }
  EXPECT_TRUE(changes_.empty());
}

TEST_F(CalencerOCXTest, VisibleTrueTakesTheHighlightOffAndFalseDrawsThePickedDateAgain) {
  Create(QDate(2005, 3, 15));
  EXPECT_TRUE(control_->SetVisible(true));
  EXPECT_TRUE(control_->Visible());
  EXPECT_TRUE(HighlightedCells().empty());
  EXPECT_EQ(View().CellTextColor(3, 2), kDayBlue);
  EXPECT_EQ(View().CellBackground(3, 2), kPlainBack);
  EXPECT_EQ(Cell(3, 2), "15");

  // Written without a redraw, so the highlight found below can only come from SetVisible(false)
  // drawing this date.
  control_->pDate1 = "2005/03/31";
  EXPECT_TRUE(control_->SetVisible(false));
  EXPECT_FALSE(control_->Visible());
  // Only the new day is highlighted; the 15th keeps no stale background.
  EXPECT_EQ(HighlightedCells(), std::vector<std::string>{"5,4"});
  EXPECT_EQ(changes_, (std::vector<std::string>{"Visible", "Visible"}));
}

TEST_F(CalencerOCXTest, SettingValueRemovesTheOldHighlight) {
  Create(QDate(2005, 3, 15));
  EXPECT_TRUE(control_->SetValue("2005/03/31"));
  // The 31st lies 2 + 30 = 32 cells after the first: four full rows and 4 more, so row 5, column
  // 4.
  EXPECT_EQ(HighlightedCells(), std::vector<std::string>{"5,4"});
  EXPECT_EQ(View().CellBackground(3, 2), kPlainBack);
  EXPECT_EQ(View().CellTextColor(3, 2), kDayBlue);
}

// One pick: the day the control is created on, the cell clicked, and what must hold afterwards.
// The highlighted cell is counted in the month drawn after the pick, which for a grey day is the
// neighbouring month.
struct PickCase {
  QDate today;
  int row, column;
  const char* picked;
  const char* year;
  const char* month;
  std::vector<std::string> highlighted;
};

TEST_F(CalencerOCXTest, PickingADayRaisesClickWithTheNewValueAndMovesTheLists) {
  // In the first case March 2005 starts in column 2, so cell 1,0 is day 1 - 2 = -1, two days
  // before the 1st: 27 February. In the fourth, December 2005 starts in column 4, so cell 6,0 is
  // day 35 + 1 - 4 = 32, which carries into January of the next year.
  const std::vector<PickCase> cases = {
      {{2005, 3, 15}, 1, 0, "2005/02/27", "2005", "2", {"5,0"}},
      {{2005, 3, 15}, 5, 6, "2005/04/02", "2005", "4", {"1,6"}},
      {{2005, 3, 15}, 5, 4, "2005/03/31", "2005", "3", {"5,4"}},
      {{2005, 12, 1}, 6, 0, "2006/01/01", "2006", "1", {"1,0"}},
      {{2003, 1, 10}, 1, 1, "2002/12/30", "2002", "12", {"5,1"}},
  };
  for (const PickCase& c : cases) {
    SCOPED_TRACE(c.picked);
    // The record belongs to the fixture and outlives each control, so the previous case's click is
    // dropped here.
    clicks_.clear();
    Create(c.today);
    control_->CalenderGrid_Click(c.row, c.column);
    EXPECT_EQ(control_->Value(), c.picked);
    EXPECT_EQ(clicks_, std::vector<std::string>{c.picked});
    EXPECT_EQ(YearShown(), c.year);
    EXPECT_EQ(MonthShown(), c.month);
    EXPECT_EQ(HighlightedCells(), c.highlighted);
  }
}

TEST_F(CalencerOCXTest, APickBeyondTheYearListTakesItsYearFromTheMonthDrawn) {
  Create(QDate(2001, 1, 10));
  control_->CalenderGrid_Click(1, 0);  // grey 31 of December 2000
  EXPECT_EQ(control_->Value(), "2000/12/31");
  EXPECT_EQ(YearShown(), "2001");  // the list has no 2000
  EXPECT_EQ(MonthShown(), "12");
  EXPECT_EQ(MonthOnGrid(), "1..31");
  EXPECT_EQ(Cell(1, 5), "1");  // 1 December 2000 was a Friday

  // A day of the month shown stays in December 2000, whatever the year list says.
  control_->CalenderGrid_Click(3, 0);
  // December 2000 starts in column 5, so the cell is 14 + 1 - 5 = 10. Taking the year from the
  // list would give 2001.
  EXPECT_EQ(control_->Value(), "2000/12/10");

  Create(QDate(2005, 12, 1));
  // Setting the index from code does not emit activated, which QComboBox keeps for a user's
  // choice, so the handler is called by hand.
  View().YearCmb->setCurrentIndex(9);  // browse to December 2010, the list's last year
  control_->YearCmb_Click();
  control_->CalenderGrid_Click(5, 6);  // grey 1 of January 2011
  EXPECT_EQ(control_->Value(), "2011/01/01");
  EXPECT_EQ(YearShown(), "2010");  // the list made in 2005 ends at 2010
  EXPECT_EQ(MonthShown(), "1");
  control_->CalenderGrid_Click(2, 0);  // 2 January 2011
  EXPECT_EQ(control_->Value(), "2011/01/02");
}

TEST_F(CalencerOCXTest, APickAfterValueSetReadsTheMonthShownNotTheLists) {
  Create(QDate(2005, 3, 15));
  control_->SetValue("2006/07/04");
  // In March 2005, which the lists still show, this cell would be the 13th. July 2006 starts in
  // column 6, so it is 14 + 1 - 6 = 9.
  control_->CalenderGrid_Click(3, 0);  // Sunday 9 July 2006
  EXPECT_EQ(control_->Value(), "2006/07/09");
  EXPECT_EQ(YearShown(), "2006");
  EXPECT_EQ(MonthShown(), "7");
}

TEST_F(CalencerOCXTest, PickingTheHighlightedDayAgainRaisesClickAgain) {
  Create(QDate(2005, 3, 15));
  control_->CalenderGrid_Click(3, 2);
  control_->CalenderGrid_Click(3, 2);
  // The second pick changes no date and is still told to the host.
  EXPECT_EQ(clicks_, (std::vector<std::string>{"2005/03/15", "2005/03/15"}));
  EXPECT_EQ(HighlightedCells(), std::vector<std::string>{"3,2"});
}

TEST_F(CalencerOCXTest, AClickOnTheHeaderIsNoPick) {
  Create(QDate(2005, 3, 15));
  // Taken as a day, this cell would be 23 February, so the header row has to be ruled out before
  // any date is worked out.
  control_->CalenderGrid_Click(0, 3);
  EXPECT_TRUE(clicks_.empty());
  EXPECT_EQ(control_->Value(), "2005/03/15");
}

TEST_F(CalencerOCXTest, ChangingAListBrowsesWithoutPickingAndWithoutAnEvent) {
  Create(QDate(2005, 3, 5));
  View().MonthCmb->setCurrentIndex(3);  // "4"
  control_->MonthCmb_Click();
  EXPECT_EQ(Cell(1, 5), "1");  // 1 April 2005 was a Friday
  // Browsing keeps the day number: 5 + 4 = 9 cells after the first is row 2, column 2.
  EXPECT_EQ(HighlightedCells(), std::vector<std::string>{"2,2"});  // the 5th
  EXPECT_EQ(control_->Value(), "2005/03/05");

  View().YearCmb->setCurrentIndex(5);  // "2006"
  control_->YearCmb_Click();
  EXPECT_EQ(Cell(1, 6), "1");  // 1 April 2006 was a Saturday
  EXPECT_EQ(HighlightedCells(), std::vector<std::string>{"2,3"});
  EXPECT_EQ(control_->Value(), "2005/03/05");
  EXPECT_TRUE(clicks_.empty());
  EXPECT_TRUE(changes_.empty());

  // A pick now reads April 2006, the month shown.
  control_->CalenderGrid_Click(2, 1);
  EXPECT_EQ(control_->Value(), "2006/04/03");
}

TEST_F(CalencerOCXTest, ListChangeToAShorterMonthHighlightsItsLastDay) {
  Create(QDate(2005, 3, 31));
  View().MonthCmb->setCurrentIndex(3);  // April has 30 days
  control_->MonthCmb_Click();
  // The 31st is cut to the 30th for drawing only: 5 + 29 = 34 cells on is row 5, column 6.
  EXPECT_EQ(HighlightedCells(), std::vector<std::string>{"5,6"});  // the 30th
  // The chosen day is kept: back in May the 31st is highlighted again.
  View().MonthCmb->setCurrentIndex(4);
  control_->MonthCmb_Click();
  EXPECT_EQ(HighlightedCells(), std::vector<std::string>{"5,2"});
}

TEST_F(CalencerOCXTest, UserChoiceInAListIsHandledThroughTheListsSignal) {
  Create(QDate(2005, 3, 5));
  View().MonthCmb->setCurrentIndex(3);
  // The signal carries the index but does not move the list, hence the call before it.
  emit View().MonthCmb->activated(3);
  EXPECT_EQ(Cell(1, 5), "1");
  emit View().CalenderGrid->cellClicked(1, 5);
  EXPECT_EQ(clicks_, std::vector<std::string>{"2005/04/01"});
}

TEST_F(CalencerOCXTest, DestroyingTheContainerFirstLeavesAControlThatFailsQuietly) {
  Create(QDate(2005, 3, 15));
  // Qt deletes a widget's children with it, so the view goes here while the control lives on.
  container_.reset();
  EXPECT_EQ(control_->View(), nullptr);
  EXPECT_FALSE(control_->SetValue("2006/07/04"));
  // The text is stored even though there is nothing left to draw on.
  EXPECT_EQ(control_->Value(), "2006/07/04");
  control_->CalenderGrid_Click(1, 1);
  EXPECT_TRUE(clicks_.empty());
  // Destroyed explicitly, so that a second delete of the view would show up inside this test.
  control_.reset();
}

}  // namespace
}  // namespace dayplate
