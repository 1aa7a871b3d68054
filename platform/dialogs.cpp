/*
 * Sends each message box, file dialog and printer dialog to the service that Dialogs() picks at
 * the moment of the call, so a newly installed service takes effect from the next dialog. The
 * installed service and the default title are state shared by these functions. ToQtNameFilter uses
 * neither and only rewrites a string.
 */
#include "platform/dialogs.h"

#include <QCoreApplication>
#include <QStringList>

#include "platform/qt_dialogs.h"

namespace umbrane {
namespace {

DialogService* gInstalled = nullptr;
QString gMessageBoxTitle;

}  // namespace

// Only the pointer is kept, so the service must stay alive until another one or nullptr replaces
// it.
void SetDialogService(DialogService* service) { gInstalled = service; }

DialogService& Dialogs() {
  static QtDialogService real;
  return gInstalled != nullptr ? *gInstalled : real;
}

void SetMessageBoxTitle(const QString& title) { gMessageBoxTitle = title; }

QString MessageBoxTitle() {
  return gMessageBoxTitle.isEmpty() ? QCoreApplication::applicationName() : gMessageBoxTitle;
}

MessageResult MsgBox(const QString& text, MessageButtons buttons, MessageIcon icon,
                     const QString& title) {
  return Dialogs().ShowMessage({text, buttons, icon, title.isEmpty() ? MessageBoxTitle() : title});
}

FileDialogResult ShowOpenDialog(const FileDialogRequest& request) {
  return Dialogs().ShowOpen(request);
}

FileDialogResult ShowSaveDialog(const FileDialogRequest& request) {
  return Dialogs().ShowSave(request);
}

bool ShowPrinterDialog(QPrinter& printer) { return Dialogs().ShowPrinter(printer); }

QString ToQtNameFilter(const QString& pipeFilter) {
  const QStringList pieces = pipeFilter.split(QLatin1Char('|'));
  QStringList filters;
  // Pieces are read in pairs, and a last piece without a partner is dropped: "a|*.x|" splits into
  // three pieces and gives one filter.
  for (int i = 0; i + 1 < pieces.size(); i += 2) {
    const QString description = pieces[i].trimmed();
    QString patterns = pieces[i + 1].trimmed();
    if (description.isEmpty() && patterns.isEmpty()) continue;
    patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
    // Skipping empty parts absorbs the double space that "*.bmp; *.jpg" has after the replacement.
    QStringList each = patterns.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (QString& pattern : each) {
      if (pattern == QLatin1String("*.*")) pattern = QStringLiteral("*");
    }
    // A description that shows its patterns already ("bmp ファイル (*.bmp)") gets them in
    // Qt's form in that place, so the list shows each pattern once.
    QString shown = description;
    // Only the last bracketed part is cut: "Data (old) (*.dat)" keeps "Data (old)".
    if (shown.endsWith(QLatin1Char(')')) && shown.contains(QLatin1Char('('))) {
      shown.truncate(shown.lastIndexOf(QLatin1Char('(')));
      shown = shown.trimmed();
    }
    filters << shown + QStringLiteral(" (") + each.join(QLatin1Char(' ')) + QLatin1Char(')');
  }
  return filters.join(QStringLiteral(";;"));
}

}  // namespace umbrane
