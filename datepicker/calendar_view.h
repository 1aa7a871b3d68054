// The date picker's surface: a frame holding the year list, the month list, their labels
// and the 7 x 7 day grid, placed as designed. It knows how cells look, not what they
// mean; CalencerOCX fills it.
#pragma once

#include "datepicker/ole_look.h"

#include <QString>
#include <QWidget>

class QComboBox;
class QFrame;
class QLabel;
class QTableWidget;

namespace dayplate {

class CalendarView : public QWidget {
 public:
  // Created as a child of the host's container and sized to it.
  explicit CalendarView(QWidget* container);

  QFrame* CalnderFlm = nullptr;
  QComboBox* YearCmb = nullptr;
  QLabel* YearLbl = nullptr;
  QComboBox* MonthCmb = nullptr;
  QLabel* MonthLbl = nullptr;
  QTableWidget* CalenderGrid = nullptr;

  static constexpr int kGridRows = 7;  // row 0 is the weekday header
  static constexpr int kGridColumns = 7;

  void SetColumnWidthTwips(int column, int twips);
  void SetHeaderText(int column, const QString& text);
  // A day cell's text and text colour; its background stays as it was.
  void SetDayCell(int row, int column, const QString& text, OleColor textColor);
  void SetCellColors(int row, int column, OleColor textColor, OleColor background);

  QString CellText(int row, int column) const;
  OleColor CellTextColor(int row, int column) const;
  OleColor CellBackground(int row, int column) const;

 protected:
  // Follows the container's size, as a control fills the site its host gives it.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildFrame();
  void BuildLists();
  void BuildGrid();
};

}  // namespace dayplate
