/*
 * Stands in for the real dialogs by installing itself as the dialog service. Each Show method
 * first records or counts its request, then takes the oldest answer from its own queue. When that
 * queue is empty it falls back to a cancelling or harmless answer.
 */
#include "platform/scripted_dialogs.h"

#include <QPrinter>

namespace umbrane {
namespace {

MessageResult SafeAnswerOf(MessageButtons buttons) {
  switch (buttons) {
    case MessageButtons::kOkOnly: return MessageResult::kOk;
    case MessageButtons::kYesNo: return MessageResult::kNo;
    case MessageButtons::kOkCancel:
    case MessageButtons::kYesNoCancel: break;
  }
  return MessageResult::kCancel;
}

// Leaves `answer` untouched and returns false when the queue is empty, so the caller can tell a
// scripted answer from none.
template <class Answer>
bool TakeFront(std::deque<Answer>& queue, Answer& answer) {
  if (queue.empty()) return false;
  answer = queue.front();
  queue.pop_front();
  return true;
}

}  // namespace

ScriptedDialogs::ScriptedDialogs() { SetDialogService(this); }

ScriptedDialogs::~ScriptedDialogs() {
  // Uninstalls only itself: a service installed later stays in place when this object goes.
  if (&Dialogs() == this) SetDialogService(nullptr);
}

void ScriptedDialogs::QueuePrinterAnswer(bool accept, const QString& pdfPath) {
  printerAnswers_.push_back({accept, pdfPath});
}

std::vector<QString> ScriptedDialogs::MessageTexts() const {
  std::vector<QString> texts;
  for (const MessageRequest& message : messages_) texts.push_back(message.text);
  return texts;
}

MessageResult ScriptedDialogs::ShowMessage(const MessageRequest& request) {
  messages_.push_back(request);
  MessageResult answer;
  if (TakeFront(messageAnswers_, answer)) return answer;
  // A box with just an OK button leaves nothing to choose, so it does not count as unscripted.
  if (request.buttons != MessageButtons::kOkOnly) ++unscripted_;
  return SafeAnswerOf(request.buttons);
}

FileDialogResult ScriptedDialogs::ShowOpen(const FileDialogRequest& request) {
  openRequests_.push_back(request);
  FileDialogResult answer;
  if (TakeFront(openAnswers_, answer)) return answer;
  ++unscripted_;
  return FileDialogResult::Cancelled();
}

FileDialogResult ScriptedDialogs::ShowSave(const FileDialogRequest& request) {
  saveRequests_.push_back(request);
  FileDialogResult answer;
  if (TakeFront(saveAnswers_, answer)) return answer;
  ++unscripted_;
  return FileDialogResult::Cancelled();
}

bool ScriptedDialogs::ShowPrinter(QPrinter& printer) {
  ++printerRequests_;
  PrinterAnswer answer{false, {}};
  if (!TakeFront(printerAnswers_, answer)) {
    ++unscripted_;
    return false;
  }
  // A refused dialog leaves the caller's printer as it was.
  if (answer.accept) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(answer.pdfPath);
  }
  return answer.accept;
}

}  // namespace umbrane
