// The real dialogs: Qt message boxes with Japanese button texts, Qt file dialogs (their
// list in Japanese, japanese_file_list.h; the save dialog asks nothing about overwriting
// unless the request says so, since the program asks itself) and Qt's printer dialog.
// Each opens centred over the window that asked and stays above it. The file dialogs
// remember the last folder between uses.
#pragma once

#include "platform/dialogs.h"

class QFileDialog;

namespace umbrane {

// Sets up a file dialog for a request: filters, the name box, the folder to start in.
void SetUpFileDialog(QFileDialog& dialog, const FileDialogRequest& request, bool save, const QString& lastFolder);

class QtDialogService : public DialogService {
 public:
  MessageResult ShowMessage(const MessageRequest& request) override;
  FileDialogResult ShowOpen(const FileDialogRequest& request) override;
  FileDialogResult ShowSave(const FileDialogRequest& request) override;
  bool ShowPrinter(QPrinter& printer) override;

 private:
  FileDialogResult Run(const FileDialogRequest& request, bool save);
  QString lastFolder_;
};

}  // namespace umbrane
