// The side panel's picture save (the plan view as a BMP file) and print (the whole window
// on the printer chosen in the printer dialog).
#include <QFileInfo>
#include <QPrinter>
#include <QString>

#include "core/message_wait.h"
#include "mainwindow/main_working_frm.h"
#include "mainwindow/plan_edit_messages.h"
#include "datafiles/chosen_file_names.h"
#include "platform/bmp_writer.h"
#include "platform/dialogs.h"
#include "platform/picture_box.h"
#include "platform/save_failure_message.h"
#include "platform/window_printing.h"

namespace umbrane {
namespace {

using plan_edit_messages::Tell;

constexpr char kPictureFilter[] = "bmp ファイル (*.bmp)|*.bmp|*.* 全ファイル (*.*)|*.*|";


}  // namespace

void MainWorkingFrm::SaveDisplayPicCmd_Click() {
  FileDialogRequest request;
  request.filter = QString::fromUtf8(kPictureFilter);
  request.fileName = QStringLiteral("Picture1.bmp");
  const FileDialogResult chosen = ShowSaveDialog(request);
  if (chosen.cancelled || chosen.path.isEmpty()) return;
  WaitSeconds(0.1);

  // A name typed without an extension is given the dialog's default one.
  const QString path = QString::fromStdString(WithDefaultExtension(chosen.path.toStdString(), "bmp"));
  // Asked whenever the file exists, also when it cannot be read.
  if (QFileInfo::exists(path) &&
      MsgBox(QString::fromUtf8(plan_edit_messages::kOverwritePicture), MessageButtons::kOkCancel) != MessageResult::kOk) {
    return;
  }
  // The plan as it stands after the wait, everything drawn on it included.
  int systemError = 0;
  if (!WriteBmp24(Plan().Image(), path, &systemError)) MsgBox(SaveFailedMessage(systemError));
}

void MainWorkingFrm::PrintDisplayCmd_Click() {
  QPrinter printer;
  if (!ShowPrinterDialog(printer)) {
    Pointer.SetKind(MousePointer::kDefault);
    return;
  }
  // The client area with its controls: the menu bar and the frame are not part of the picture.
  const bool printed = PrintWindow(*ClientArea(), printer);
  Pointer.SetKind(MousePointer::kDefault);
  if (!printed) Tell(plan_edit_messages::kPrintFailed);
}

}  // namespace umbrane
