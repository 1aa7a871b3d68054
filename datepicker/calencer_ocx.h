// CalencerOCX, the month calendar control: a year list and a month list above a day grid
// of six weeks. It keeps the picked date as a text "yyyy/mm/dd" and tells its host when
// the user picks a day. Changing a list only browses: the picked date stays.
#pragma once

#include "datepicker/calendar_view.h"
#include "datepicker/month_layout.h"

#include <QDate>
#include <QPointer>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

namespace dayplate {

class CalencerOCX {
 public:
  struct HostCallbacks {
    std::function<void()> click;
    std::function<void(const char* property)> propertyChanged;
  };

  // Creation: the lists are set up for today, today's month is drawn with today
  // highlighted, and Value holds today's date.
  CalencerOCX(QWidget* container, QDate today, HostCallbacks host);
  ~CalencerOCX();
  CalencerOCX(const CalencerOCX&) = delete;
  CalencerOCX& operator=(const CalencerOCX&) = delete;

  // The picked date text; plain storage, setting it draws nothing.
  QString pDate1;

  QString Value() const { return pDate1; }
  // Stores the text and draws its month; false when the text names no month the grid
  // can show, in which case the grid keeps the month it had.
  bool SetValue(const QString& text);

  bool Visible() const { return mVisibleFlag != 0; }
  // The control's own Visible shows and hides nothing (the host uses its container):
  // true takes the highlight off the chosen day, false draws the picked date again.
  bool SetVisible(bool visible);

  // Fills the lists and the header for the date text and selects its year and month.
  // The text is not changed. Each call appends the list entries again.
  void SetUpCalender(QString& Date1);

  // The user's actions; public so that tests can play them.
  void CalenderGrid_Click(int row, int column);
  void YearCmb_Click();
  void MonthCmb_Click();

  // Null once the host has destroyed the container.
  CalendarView* View() const { return view_; }

 private:
  bool DrawCalender(const QString& text);
  void RemoveHighlight();
  void ListChanged();
  void SelectListEntry(QComboBox* list, std::optional<int> entry);
  void Notify(const char* property);

  QPointer<CalendarView> view_;
  HostCallbacks host_;
  int todaysYear_;

  std::int16_t mVisibleFlag = 0;
  bool mListLock = false;
  int mSelRow = 0;
  int mSelCol = 0;
  QString mDayText;
  // The last drawing: its month, and the cells of day 1 of that month and of the next
  // (the first-day and next-first positions). A pick is read against it, whatever the
  // lists show, because the lists cannot hold every month the grid can show.
  std::optional<MonthLayout> mDrawn;
};

}  // namespace dayplate
