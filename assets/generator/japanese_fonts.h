#pragma once
// The fonts of every picture with text: the IPA Gothic faces that the build machine installs
// (fonts-ipafont-gothic). Text is never drawn with a fallback face, so a missing font fails
// the build instead of shipping pictures of empty boxes.

#include <QFont>
#include <QString>

namespace umbrane::generator {

// Proportional IPA P Gothic, sized in pixels so the pictures do not depend on screen DPI.
QFont ProportionalFont(int pixelSize, bool bold = false);
// Monospaced IPA Gothic, for menu shortcuts and numbers that line up.
QFont MonospacedFont(int pixelSize, bool bold = false);

// True when both faces are installed; otherwise `missing` names the first one that is not.
bool JapaneseFontsInstalled(QString* missing);

}  // namespace umbrane::generator
