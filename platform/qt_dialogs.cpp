#include "platform/qt_dialogs.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QSpacerItem>

#include "platform/form.h"
#include "platform/japanese_file_list.h"

namespace umbrane {
namespace {

QMessageBox::Icon QtIconOf(MessageIcon icon) {
  switch (icon) {
    case MessageIcon::kCritical: return QMessageBox::Critical;
    case MessageIcon::kQuestion: return QMessageBox::Question;
    case MessageIcon::kExclamation: return QMessageBox::Warning;
    case MessageIcon::kInformation: return QMessageBox::Information;
    case MessageIcon::kNone: break;
  }
  return QMessageBox::NoIcon;
}

// Room for the window manager's icon and buttons beside a title, in pixels.
constexpr int kTitleBarButtonsRoom = 120;

// The window that asked: the active one, or the form activated last when the window
// system reports none (a display without a window manager). Dialogs open centred over it
// and stay above it.
QWidget* AskingWindow() {
  if (QWidget* active = QApplication::activeWindow()) return active;
  Form* last = LastActivatedForm();
  return last != nullptr && last->isVisible() ? last : nullptr;
}

// A message box is only as wide as its text; a short message would leave the program's
// title cut in the title bar. A spacer row keeps the box wide enough for the whole title.
void KeepTitleWhole(QMessageBox& box) {
  auto* grid = qobject_cast<QGridLayout*>(box.layout());
  if (grid == nullptr) return;
  QFont titleFont = box.font();
  titleFont.setBold(true);
  const int width = QFontMetrics(titleFont).horizontalAdvance(box.windowTitle()) + kTitleBarButtonsRoom;
  grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Fixed, QSizePolicy::Fixed), grid->rowCount(), 0, 1,
                grid->columnCount());
}

}  // namespace

MessageResult QtDialogService::ShowMessage(const MessageRequest& request) {
  QMessageBox box(QtIconOf(request.icon), request.title, request.text, QMessageBox::NoButton,
                  AskingWindow());
  box.setWindowModality(Qt::ApplicationModal);
  KeepTitleWhole(box);
  struct Choice { QString text; QMessageBox::ButtonRole role; MessageResult result; };
  std::vector<Choice> choices;
  const Choice ok{QStringLiteral("OK"), QMessageBox::AcceptRole, MessageResult::kOk};
  const Choice cancel{QStringLiteral("キャンセル"), QMessageBox::RejectRole, MessageResult::kCancel};
  const Choice yes{QStringLiteral("はい(&Y)"), QMessageBox::YesRole, MessageResult::kYes};
  const Choice no{QStringLiteral("いいえ(&N)"), QMessageBox::NoRole, MessageResult::kNo};
  switch (request.buttons) {
    case MessageButtons::kOkOnly: choices = {ok}; break;
    case MessageButtons::kOkCancel: choices = {ok, cancel}; break;
    case MessageButtons::kYesNoCancel: choices = {yes, no, cancel}; break;
    case MessageButtons::kYesNo: choices = {yes, no}; break;
  }
  std::vector<std::pair<QAbstractButton*, MessageResult>> buttons;
  for (const Choice& choice : choices) {
    buttons.push_back({box.addButton(choice.text, choice.role), choice.result});
  }
  box.setDefaultButton(static_cast<QPushButton*>(buttons.front().first));
  // Closing the box with Escape or the title bar counts as its cancel (or its only) button.
  box.setEscapeButton(buttons.back().first);
  box.exec();
  for (const auto& [button, result] : buttons) {
    if (box.clickedButton() == button) return result;
  }
  return buttons.back().second;
}

void SetUpFileDialog(QFileDialog& dialog, const FileDialogRequest& request, bool save, const QString& lastFolder) {
  // Qt's own dialog: it speaks the program's language and opens over the asking window.
  dialog.setOption(QFileDialog::DontUseNativeDialog, true);
  ListFilesInJapanese(dialog);
  dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  if (!request.promptOverwrite) dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
  const QString nameFilter = ToQtNameFilter(request.filter);
  if (!nameFilter.isEmpty()) dialog.setNameFilter(nameFilter);
  const QString folder = request.initialFolder.isEmpty() ? lastFolder : request.initialFolder;
  if (!folder.isEmpty()) dialog.setDirectory(folder);
  if (request.fileName.contains(QLatin1Char('*'))) {
    // A pattern also picks the list's filter; the name box shows it as given.
    const QStringList filters = dialog.nameFilters();
    for (const QString& filter : filters) {
      if (filter.contains(QLatin1Char('(') + request.fileName)) {
        dialog.selectNameFilter(filter);
        break;
      }
    }
  }
  if (!request.fileName.isEmpty()) dialog.selectFile(request.fileName);
}

FileDialogResult QtDialogService::Run(const FileDialogRequest& request, bool save) {
  QFileDialog dialog(AskingWindow(), request.title);
  SetUpFileDialog(dialog, request, save, lastFolder_);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
    return FileDialogResult::Cancelled();
  }
  const QString path = QDir::toNativeSeparators(dialog.selectedFiles().front());
  lastFolder_ = QFileInfo(path).absolutePath();
  return FileDialogResult::Chosen(path);
}

FileDialogResult QtDialogService::ShowOpen(const FileDialogRequest& request) {
  return Run(request, false);
}

FileDialogResult QtDialogService::ShowSave(const FileDialogRequest& request) {
  return Run(request, true);
}

bool QtDialogService::ShowPrinter(QPrinter& printer) {
  QPrintDialog dialog(&printer, AskingWindow());
  return dialog.exec() == QDialog::Accepted;
}

}  // namespace umbrane
