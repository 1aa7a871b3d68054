// What a program built on this layer sets up once, right after its QApplication exists:
// the Japanese fonts and default UI font, the message pump behind WaitSeconds, and the
// title of message boxes that give none.
#pragma once

#include <QString>

namespace umbrane {

void SetUpRuntime(const QString& applicationTitle);

}  // namespace umbrane
