// What a program built on this layer sets up once, right after its QApplication exists:
// the Japanese fonts and default UI font, Qt's own Japanese texts for the standard
// dialogs, the message pump behind WaitSeconds, and the title of message boxes that give
// none.
#pragma once

#include <QString>

namespace umbrane {

void SetUpRuntime(const QString& applicationTitle);

// Loads Qt's Japanese translations (file, printer and message dialogs, standard buttons)
// whatever the machine's locale; false when they are not installed, and the dialogs then
// keep Qt's built-in English texts.
bool InstallJapaneseQtTranslations();

}  // namespace umbrane
