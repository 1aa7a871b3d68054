#include "datepicker/calendar_view.h"

#include <QComboBox>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QResizeEvent>
#include <QStyledItemDelegate>
#include <QTableWidget>

namespace dayplate {

namespace {

void PlaceTwips(QWidget* widget, int left, int top, int width, int height) {
  widget->setGeometry(TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width),
                      TwipsToPixels(height));
}

void SetTextColor(QWidget* widget, OleColor color) {
  QPalette palette = widget->palette();
  for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text}) {
    palette.setColor(role, ToQColor(color));
  }
  widget->setPalette(palette);
}

// The grid marks cells only with the colours the control gives them: no selection
// colour and no focus rectangle from the toolkit.
class PlainCellDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

 protected:
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
    QStyledItemDelegate::initStyleOption(option, index);
    option->state &= ~(QStyle::State_HasFocus | QStyle::State_Selected);
  }
};

// The design grid keeps its default row height of 240 twips: seven rows fit its 1815.
constexpr int kRowHeightTwips = 240;
constexpr OleColor kHeaderBack = 0xF0F0F0;  // button face of the fixed row
constexpr OleColor kHeaderText = 0x000000;
constexpr OleColor kGridLines = 0xC0C0C0;

}  // namespace

CalendarView::CalendarView(QWidget* container) : QWidget(container) {
  // The control's own design size is 3405 x 2715; the container decides the real size.
  resize(TwipsToPixels(3405), TwipsToPixels(2715));
  // The control is opaque: it opens over the window's header and plan.
  setAutoFillBackground(true);
  if (container != nullptr) {
    resize(container->size());
    container->installEventFilter(this);
  }
  BuildFrame();
  BuildLists();
  BuildGrid();
  setTabOrder(MonthCmb, YearCmb);
  setTabOrder(YearCmb, CalenderGrid);
}

bool CalendarView::eventFilter(QObject* watched, QEvent* event) {
  if (watched == parent() && event->type() == QEvent::Resize) {
    resize(static_cast<QResizeEvent*>(event)->size());
  }
  return QWidget::eventFilter(watched, event);
}

void CalendarView::BuildFrame() {
  CalnderFlm = new QFrame(this);
  CalnderFlm->setObjectName(QStringLiteral("CalnderFlm"));
  CalnderFlm->setFrameStyle(QFrame::Box | QFrame::Sunken);
  PlaceTwips(CalnderFlm, 0, 0, 3375, 2655);
}

void CalendarView::BuildLists() {
  const QFont listFont = GothicFont(12, true);
  const QFont labelFont = GothicFont(11.25, true);

  YearLbl = new QLabel(QStringLiteral("年"), CalnderFlm);
  MonthLbl = new QLabel(QStringLiteral("月"), CalnderFlm);
  YearCmb = new QComboBox(CalnderFlm);
  MonthCmb = new QComboBox(CalnderFlm);
  YearLbl->setObjectName(QStringLiteral("YearLbl"));
  MonthLbl->setObjectName(QStringLiteral("MonthLbl"));
  YearCmb->setObjectName(QStringLiteral("YearCmb"));
  MonthCmb->setObjectName(QStringLiteral("MonthCmb"));

  PlaceTwips(YearCmb, 240, 300, 1095, 360);
  PlaceTwips(YearLbl, 1320, 360, 375, 315);
  PlaceTwips(MonthCmb, 2040, 300, 735, 360);
  PlaceTwips(MonthLbl, 2820, 360, 315, 255);

  for (QComboBox* list : {YearCmb, MonthCmb}) {
    list->setEditable(false);
    list->setFont(listFont);
    SetTextColor(list, kDayBlue);
    // The year list's right edge reaches one pixel into its label's box: keep the list
    // on top so its border is whole.
    list->raise();
  }
  for (QLabel* label : {YearLbl, MonthLbl}) {
    label->setFont(labelFont);
    SetTextColor(label, kDayBlue);
  }
}

void CalendarView::BuildGrid() {
  CalenderGrid = new QTableWidget(kGridRows, kGridColumns, CalnderFlm);
  CalenderGrid->setObjectName(QStringLiteral("CalenderGrid"));
  PlaceTwips(CalenderGrid, 120, 780, 3135, 1815);
  CalenderGrid->setFont(GothicFont(9.75, true));
  CalenderGrid->horizontalHeader()->hide();
  CalenderGrid->verticalHeader()->hide();
  // The toolkit's own floor for row heights comes from its font metrics; the rows keep
  // their design height instead.
  CalenderGrid->verticalHeader()->setMinimumSectionSize(1);
  CalenderGrid->horizontalHeader()->setMinimumSectionSize(1);
  CalenderGrid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  CalenderGrid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  CalenderGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  CalenderGrid->setSelectionMode(QAbstractItemView::NoSelection);
  CalenderGrid->setItemDelegate(new PlainCellDelegate(CalenderGrid));
  CalenderGrid->setStyleSheet(QStringLiteral("QTableWidget { gridline-color: %1; }")
                                  .arg(ToQColor(kGridLines).name()));
  SetTextColor(CalenderGrid, kDayBlue);

  for (int row = 0; row < kGridRows; ++row) {
    CalenderGrid->setRowHeight(row, TwipsToPixels(kRowHeightTwips));
    for (int column = 0; column < kGridColumns; ++column) {
      auto* item = new QTableWidgetItem;
      item->setFlags(Qt::ItemIsEnabled);
      if (row == 0) {
        // The header is a fixed row: button face, black text, text to the left.
        item->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        item->setBackground(ToQColor(kHeaderBack));
        item->setForeground(ToQColor(kHeaderText));
      } else {
        // Numbers stand to the right, as the grid aligns them by default.
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      }
      CalenderGrid->setItem(row, column, item);
    }
  }
}

void CalendarView::SetColumnWidthTwips(int column, int twips) {
  CalenderGrid->setColumnWidth(column, TwipsToPixels(twips));
}

void CalendarView::SetHeaderText(int column, const QString& text) {
  CalenderGrid->item(0, column)->setText(text);
}

void CalendarView::SetDayCell(int row, int column, const QString& text, OleColor textColor) {
  QTableWidgetItem* item = CalenderGrid->item(row, column);
  item->setText(text);
  item->setForeground(ToQColor(textColor));
}

void CalendarView::SetCellColors(int row, int column, OleColor textColor, OleColor background) {
  QTableWidgetItem* item = CalenderGrid->item(row, column);
  item->setForeground(ToQColor(textColor));
  item->setBackground(ToQColor(background));
}

QString CalendarView::CellText(int row, int column) const {
  return CalenderGrid->item(row, column)->text();
}

OleColor CalendarView::CellTextColor(int row, int column) const {
  return ToOleColor(CalenderGrid->item(row, column)->foreground().color());
}

OleColor CalendarView::CellBackground(int row, int column) const {
  const QBrush background = CalenderGrid->item(row, column)->background();
  // A cell never painted by the control shows the grid's white.
  if (background.style() == Qt::NoBrush) return kPlainBack;
  return ToOleColor(background.color());
}

}  // namespace dayplate
