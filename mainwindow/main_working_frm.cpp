// The main window object: construction, showing, activation and the close request.
#include "mainwindow/main_working_frm.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QMenuBar>
#include <QMessageBox>

#include "assets/builtin_pictures.h"
#include "core/site_model.h"
#include "core/sun_table.h"
#include "mainwindow/main_window_controls.h"

namespace umbrane {

namespace {

const QString kMessageTitle = QStringLiteral("日照障害予測");

// The real message box: no icon, the program's title, Japanese button texts.
MsgBoxResult ShowQtMessageBox(QWidget* owner, const QString& text, MsgBoxButtons buttons) {
  QMessageBox box(QMessageBox::NoIcon, kMessageTitle, text, QMessageBox::NoButton, owner);
  QPushButton* first = nullptr;
  QPushButton* second = nullptr;
  switch (buttons) {
    case MsgBoxButtons::kOk:
      first = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
      break;
    case MsgBoxButtons::kOkCancel:
      first = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
      second = box.addButton(QStringLiteral("キャンセル"), QMessageBox::RejectRole);
      break;
    case MsgBoxButtons::kYesNo:
      first = box.addButton(QStringLiteral("はい(&Y)"), QMessageBox::YesRole);
      second = box.addButton(QStringLiteral("いいえ(&N)"), QMessageBox::NoRole);
      break;
  }
  box.setDefaultButton(first);
  if (second) box.setEscapeButton(second);
  box.exec();
  const bool firstPressed = box.clickedButton() == first;
  switch (buttons) {
    case MsgBoxButtons::kOk: return MsgBoxResult::kOk;
    case MsgBoxButtons::kOkCancel: return firstPressed ? MsgBoxResult::kOk : MsgBoxResult::kCancel;
    case MsgBoxButtons::kYesNo: return firstPressed ? MsgBoxResult::kYes : MsgBoxResult::kNo;
  }
  return MsgBoxResult::kCancel;
}

}  // namespace

MainWorkingFrm::MainWorkingFrm(SiteModel& model) : QMainWindow(nullptr), model_(model) {
  setWindowTitle(kMessageTitle);
  setCentralWidget(new QWidget(this));
  builtin_pictures::InitBuiltinPictures();
  MsgBox = [this](const QString& text, MsgBoxButtons buttons) { return ShowQtMessageBox(this, text, buttons); };
  EndProcess = [] { QCoreApplication::exit(0); };
  DemoTmr.setSingleShot(false);
  QObject::connect(&DemoTmr, &QTimer::timeout, this, [this] { DemoTmr_Timer(); });
  QObject::connect(&DemoHandleTmr, &QTimer::timeout, this, [this] { DemoHandleTmr_Timer(); });
  BuildControls();
  ConnectHandlers();
}

MainWorkingFrm::~MainWorkingFrm() = default;

QWidget* MainWorkingFrm::ClientArea() { return centralWidget(); }

int MainWorkingFrm::MenuBarHeight() { return menuBar()->sizeHint().height(); }

QMenuBar* MainWorkingFrm::MenuBar() { return menuBar(); }

void MainWorkingFrm::Show() {
  if (!loaded_) {
    loaded_ = true;
    Form_Load();
  }
  show();
  raise();
  // Without a window manager no activation may arrive: the first show counts as one.
  Form_Activate();
}

bool MainWorkingFrm::event(QEvent* event) {
  if (event->type() == QEvent::WindowActivate) Form_Activate();
  return QMainWindow::event(event);
}

void MainWorkingFrm::closeEvent(QCloseEvent* event) {
  if (ending_) {
    event->accept();
    return;
  }
  bool cancel = false;
  Form_QueryUnload(cancel);
  if (cancel) {
    event->ignore();
  } else {
    event->accept();
  }
}

void MainWorkingFrm::Command1_Click() {
  BuildSunTable(model_.settings.gComputeDate, LatDataTxt->Text().toStdString(), LonDataTxt->Text().toStdString(),
                model_.sun);
}

QImage MainWorkingFrm::PanButtonPicture(int index) const {
  // Right, down, up, left: the way the view travels.
  const char* const pictures[4] = {builtin_pictures::kPanRight, builtin_pictures::kPanDown,
                                   builtin_pictures::kPanUp, builtin_pictures::kPanLeft};
  return QImage(QString::fromLatin1(pictures[index & 3]));
}

}  // namespace umbrane
