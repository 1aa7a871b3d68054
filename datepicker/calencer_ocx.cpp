#include "datepicker/calencer_ocx.h"

#include <QComboBox>
#include <QTableWidget>

namespace dayplate {

namespace {

const char* const kWeekdayNames[] = {"日", "月", "火", "水", "木", "金", "土"};
constexpr int kColumnWidthTwips = 430;

QString ToText(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

CalencerOCX::CalencerOCX(QWidget* container, QDate today, HostCallbacks host)
    : view_(new CalendarView(container)), host_(std::move(host)), todaysYear_(today.year()) {
  QObject::connect(view_->YearCmb, &QComboBox::activated, view_, [this] { YearCmb_Click(); });
  QObject::connect(view_->MonthCmb, &QComboBox::activated, view_, [this] { MonthCmb_Click(); });
  QObject::connect(view_->CalenderGrid, &QTableWidget::cellClicked, view_,
                   [this](int row, int column) { CalenderGrid_Click(row, column); });

  mListLock = true;
  // Always yyyy/mm/dd, whatever the locale writes: every reader of the text counts
  // characters.
  QString text = ToText(FormatDateText(today.year(), today.month(), today.day()));
  pDate1 = text;
  SetUpCalender(text);
  DrawCalender(text);
}

CalencerOCX::~CalencerOCX() { delete view_.data(); }

bool CalencerOCX::SetValue(const QString& text) {
  pDate1 = text;
  if (!DrawCalender(text)) return false;
  Notify("Value");
  return true;
}

bool CalencerOCX::SetVisible(bool visible) {
  mVisibleFlag = visible ? -1 : 0;
  if (visible) {
    RemoveHighlight();
  } else if (!DrawCalender(pDate1)) {
    return false;
  }
  Notify("Visible");
  return true;
}

void CalencerOCX::SetUpCalender(QString& Date1) {
  if (!view_) return;
  for (int column = 0; column < CalendarView::kGridColumns; ++column) {
    view_->SetColumnWidthTwips(column, kColumnWidthTwips);
  }
  for (int year = kFirstListYear; year <= LastListYear(todaysYear_); ++year) {
    view_->YearCmb->addItem(QString::number(year));
  }
  for (int month = 1; month <= 12; ++month) view_->MonthCmb->addItem(QString::number(month));

  const DateFields date = ReadDateText(Date1.toStdU16String());
  for (int column = 0; column < CalendarView::kGridColumns; ++column) {
    view_->SetHeaderText(column, QString::fromUtf8(kWeekdayNames[column]));
  }
  SelectListEntry(view_->YearCmb, YearListIndex(date.year, view_->YearCmb->count()));
  SelectListEntry(view_->MonthCmb, MonthListIndex(date.month, view_->MonthCmb->count()));
}

bool CalencerOCX::DrawCalender(const QString& text) {
  if (!view_) return false;
  const DateFields date = ReadDateText(text.toStdU16String());
  // A text that names no month leaves the month on the grid as it is.
  if (!IsDrawableMonth(date.year, date.month)) return false;

  // The toolkit paints nothing while updates are off, so the grid is never seen half
  // drawn; unlike hiding it, this keeps the keyboard focus where it is.
  view_->CalenderGrid->setUpdatesEnabled(false);
  RemoveHighlight();
  mDayText = ToText(TwoDigitDay(date.day));
  const MonthLayout layout = LayOutMonth({date.year, date.month}, date.day);
  for (int row = 1; row <= kWeekRows; ++row) {
    for (int column = 0; column < kWeekColumns; ++column) {
      const DayCell& cell = layout.At({row, column});
      const OleColor color = cell.part == MonthPart::Shown ? kDayBlue : kOtherMonthGrey;
      view_->SetDayCell(row, column, QString::number(cell.day), color);
    }
  }
  mDrawn = layout;
  mSelRow = layout.chosenDay.row;
  mSelCol = layout.chosenDay.column;
  view_->SetCellColors(mSelRow, mSelCol, kHighlightText, kHighlightBack);
  view_->CalenderGrid->setCurrentCell(mSelRow, mSelCol);

  mListLock = false;
  view_->CalenderGrid->setUpdatesEnabled(true);
  return true;
}

void CalencerOCX::RemoveHighlight() {
  // Before the first drawing no cell is highlighted.
  if (!view_ || !mDrawn) return;
  view_->SetCellColors(mSelRow, mSelCol, kDayBlue, kPlainBack);
}

void CalencerOCX::CalenderGrid_Click(int row, int column) {
  // The weekday header is not a day.
  if (!view_ || !mDrawn || row < 1 || row > kWeekRows || column < 0 || column >= kWeekColumns) {
    return;
  }
  const int day = LeadingNumber(view_->CellText(row, column).toStdU16String());
  const YearMonth month = MonthOfCell(*mDrawn, {row, column});
  if (!IsDrawableMonth(month.year, month.month)) return;

  // The lists follow the picked month where they hold it (a neighbouring month, or the
  // month a Value set drew), without drawing in between.
  mListLock = true;
  SelectListEntry(view_->YearCmb, YearListIndex(month.year, view_->YearCmb->count()));
  SelectListEntry(view_->MonthCmb, MonthListIndex(month.month, view_->MonthCmb->count()));
  mListLock = false;

  const QString text = ToText(FormatDateText(month.year, month.month, day));
  DrawCalender(text);
  pDate1 = text;
  if (host_.click) host_.click();
}

void CalencerOCX::YearCmb_Click() { ListChanged(); }
void CalencerOCX::MonthCmb_Click() { ListChanged(); }

void CalencerOCX::ListChanged() {
  if (mListLock || !view_) return;
  // The lists' own texts, month without a leading zero: 2005/4/05 reads by position too.
  DrawCalender(view_->YearCmb->currentText() + QLatin1Char('/') +
               view_->MonthCmb->currentText() + QLatin1Char('/') + mDayText);
}

void CalencerOCX::SelectListEntry(QComboBox* list, std::optional<int> entry) {
  // A month the list does not hold leaves the list where it is.
  if (!entry) return;
  list->setCurrentIndex(*entry);
  // Code that selects an entry gets the same handling as the user choosing it.
  if (list == view_->YearCmb) {
    YearCmb_Click();
  } else {
    MonthCmb_Click();
  }
}

void CalencerOCX::Notify(const char* property) {
  if (host_.propertyChanged) host_.propertyChanged(property);
}

}  // namespace dayplate
