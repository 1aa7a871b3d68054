// The list of the file dialogs in the program's one language, whatever the machine's
// locale. Qt's list writes sizes and modification dates in the machine's form ("3 bytes",
// "18 Dec 2026 10:52:16") and types in English ("Folder", the MIME database's "Windows BMP
// image"), and its fixed column widths cut a longer date short. Here the list shows sizes
// with Japanese units, dates as 2026/12/18 10:52 (local time) and types as Japanese words
// ("フォルダー", "BMP ファイル"), each column as wide as its widest text.
#pragma once

class QFileDialog;

namespace umbrane {

// Makes a non-native file dialog's list Japanese. Call once, before the dialog is shown.
void ListFilesInJapanese(QFileDialog& dialog);

}  // namespace umbrane
