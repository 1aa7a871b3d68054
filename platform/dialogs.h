// Message boxes, file open/save dialogs and the printer dialog, behind one interface.
// The program calls the free functions below; they go to the installed DialogService:
// the real one (Qt dialogs) unless a test installed a scripted one (scripted_dialogs.h).
//
// A cancelled file or printer dialog is a distinct result, so a command ends silently
// instead of treating an empty name as a name.
#pragma once

#include <QString>

class QPrinter;

namespace umbrane {

enum class MessageButtons : int { kOkOnly = 0, kOkCancel = 1, kYesNoCancel = 3, kYesNo = 4 };
enum class MessageIcon : int {
  kNone = 0,
  kCritical = 16,
  kQuestion = 32,
  kExclamation = 48,
  kInformation = 64,
};
enum class MessageResult : int { kOk = 1, kCancel = 2, kYes = 6, kNo = 7 };

struct MessageRequest {
  QString text;
  MessageButtons buttons = MessageButtons::kOkOnly;
  MessageIcon icon = MessageIcon::kNone;
  QString title;
};

struct FileDialogRequest {
  QString title;
  // "description|pattern|description|pattern|", as the windows write it.
  QString filter;
  // A preselected name; a name with "*" in it ("*.dat") is a pattern, not a name.
  QString fileName;
  QString initialFolder;
  // Save dialogs only: ask before choosing an existing file. Off by default, because the
  // program asks itself where it cares.
  bool promptOverwrite = false;
};

struct FileDialogResult {
  bool cancelled = true;
  QString path;  // the chosen file's full path, in the platform's form

  static FileDialogResult Chosen(const QString& path) { return {false, path}; }
  static FileDialogResult Cancelled() { return {true, QString()}; }
};

class DialogService {
 public:
  virtual ~DialogService() = default;
  virtual MessageResult ShowMessage(const MessageRequest& request) = 0;
  virtual FileDialogResult ShowOpen(const FileDialogRequest& request) = 0;
  virtual FileDialogResult ShowSave(const FileDialogRequest& request) = 0;
  // Lets the user choose and set up the printer; false when cancelled.
  virtual bool ShowPrinter(QPrinter& printer) = 0;
};

// Installs a service (not owned); nullptr goes back to the real Qt dialogs.
void SetDialogService(DialogService* service);
DialogService& Dialogs();

// The title of message boxes that give none: the application's title.
void SetMessageBoxTitle(const QString& title);
QString MessageBoxTitle();

MessageResult MsgBox(const QString& text, MessageButtons buttons = MessageButtons::kOkOnly,
                     MessageIcon icon = MessageIcon::kNone, const QString& title = {});
FileDialogResult ShowOpenDialog(const FileDialogRequest& request);
FileDialogResult ShowSaveDialog(const FileDialogRequest& request);
bool ShowPrinterDialog(QPrinter& printer);

// "desc|pattern|desc|pattern|" to Qt's "desc (pattern);;desc (pattern)". "*.*" means
// every file ("*") on this platform. A description ending in its own "(patterns)" keeps
// one pattern list: "bmp ファイル (*.bmp)|*.bmp|" gives "bmp ファイル (*.bmp)".
QString ToQtNameFilter(const QString& pipeFilter);

}  // namespace umbrane
