// A DialogService for tests: answers come from queues the test fills, and every request
// is recorded (the texts shown, the file dialogs' titles and filters). Installed for the
// lifetime of the object.
//
// With its queue empty, a message box answers its safe button (OK for a plain message,
// otherwise Cancel or No), a file dialog and the printer dialog are cancelled; each such
// unscripted answer is counted, so a test can assert it scripted everything.
#pragma once

#include <deque>
#include <vector>

#include "platform/dialogs.h"

namespace umbrane {

class ScriptedDialogs : public DialogService {
 public:
  ScriptedDialogs();
  ~ScriptedDialogs() override;
  ScriptedDialogs(const ScriptedDialogs&) = delete;
  ScriptedDialogs& operator=(const ScriptedDialogs&) = delete;

  void QueueMessageAnswer(MessageResult answer) { messageAnswers_.push_back(answer); }
  void QueueOpenAnswer(const FileDialogResult& answer) { openAnswers_.push_back(answer); }
  void QueueSaveAnswer(const FileDialogResult& answer) { saveAnswers_.push_back(answer); }
  // Accepting sets the printer to write a PDF file at pdfPath.
  void QueuePrinterAnswer(bool accept, const QString& pdfPath = {});

  const std::vector<MessageRequest>& Messages() const { return messages_; }
  std::vector<QString> MessageTexts() const;
  const std::vector<FileDialogRequest>& OpenRequests() const { return openRequests_; }
  const std::vector<FileDialogRequest>& SaveRequests() const { return saveRequests_; }
  int PrinterRequests() const { return printerRequests_; }
  int UnscriptedAnswers() const { return unscripted_; }

  MessageResult ShowMessage(const MessageRequest& request) override;
  FileDialogResult ShowOpen(const FileDialogRequest& request) override;
  FileDialogResult ShowSave(const FileDialogRequest& request) override;
  bool ShowPrinter(QPrinter& printer) override;

 private:
  struct PrinterAnswer {
    bool accept;
    QString pdfPath;
  };

  std::deque<MessageResult> messageAnswers_;
  std::deque<FileDialogResult> openAnswers_;
  std::deque<FileDialogResult> saveAnswers_;
  std::deque<PrinterAnswer> printerAnswers_;
  std::vector<MessageRequest> messages_;
  std::vector<FileDialogRequest> openRequests_;
  std::vector<FileDialogRequest> saveRequests_;
  int printerRequests_ = 0;
  int unscripted_ = 0;
};

}  // namespace umbrane
