// The real dialogs: Qt message boxes with Japanese button texts, Qt file dialogs (the
// save dialog asks nothing about overwriting unless the request says so, since the
// program asks itself) and Qt's printer dialog. The file dialogs remember the last folder
// between uses.
#pragma once

#include "platform/dialogs.h"

namespace umbrane {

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
