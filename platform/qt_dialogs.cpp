#include "platform/qt_dialogs.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>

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

}  // namespace

MessageResult QtDialogService::ShowMessage(const MessageRequest& request) {
  QMessageBox box(QtIconOf(request.icon), request.title, request.text, QMessageBox::NoButton,
                  QApplication::activeWindow());
  box.setWindowModality(Qt::ApplicationModal);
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

FileDialogResult QtDialogService::Run(const FileDialogRequest& request, bool save) {
  QFileDialog dialog(QApplication::activeWindow(), request.title);
  dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  if (!request.promptOverwrite) dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
  const QString nameFilter = ToQtNameFilter(request.filter);
  if (!nameFilter.isEmpty()) dialog.setNameFilter(nameFilter);
  QString folder = request.initialFolder.isEmpty() ? lastFolder_ : request.initialFolder;
  if (!folder.isEmpty()) dialog.setDirectory(folder);
  if (request.fileName.contains(QLatin1Char('*'))) {
    // A pattern is a hint for the file list, not a name to preselect.
    const QStringList filters = dialog.nameFilters();
    for (const QString& filter : filters) {
      if (filter.contains(request.fileName)) {
        dialog.selectNameFilter(filter);
        break;
      }
    }
  } else if (!request.fileName.isEmpty()) {
    dialog.selectFile(request.fileName);
  }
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
  QPrintDialog dialog(&printer, QApplication::activeWindow());
  return dialog.exec() == QDialog::Accepted;
}

}  // namespace umbrane
