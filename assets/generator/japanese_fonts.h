#pragma once
// The fonts of every picture with text: the IPA Gothic faces that the build machine installs
// (fonts-ipafont-gothic). Text is never drawn with a fallback face, so a missing font fails
// the build instead of shipping pictures of empty boxes. A face that is installed may still
// fail to load (memory that runs out in the font library's open of its file): the font
// matcher then puts another face in its place, which has no Japanese, so each text is
// checked against the face actually loaded before it is drawn. A face whose file is damaged
// (its outlines gone, its character map whole) would draw every character as nothing, so
// each one is checked for ink as well.

#include <QFont>
#include <QRect>
#include <QRectF>
#include <QString>

class QPainter;

namespace umbrane::generator {

// Proportional IPA P Gothic, sized in pixels so the pictures do not depend on screen DPI.
QFont ProportionalFont(int pixelSize, bool bold = false);
// Monospaced IPA Gothic, for menu shortcuts and numbers that line up.
QFont MonospacedFont(int pixelSize, bool bold = false);

// True when both faces are installed and load as themselves, holding Japanese; otherwise
// `problem` says which does not and how, for the run's line.
bool JapaneseFontsReady(QString* problem);

// Empty when `font` is loaded as the face it names and that face holds every character of
// `text` and draws each one that is not blank with ink (an outline, or a bitmap with a pixel
// set); otherwise why not, for the run's line.
QString WhyTheFontCannotDraw(const QFont& font, const QString& text);

// Draws `text` as QPainter::drawText does, with the painter's font, once that font can draw
// it (WhyTheFontCannotDraw); otherwise throws DrawingFailed (run_end.h), which ends the run.
void DrawText(QPainter& painter, const QRectF& box, int flags, const QString& text);
void DrawText(QPainter& painter, const QRect& box, int flags, const QString& text);
// Throws DrawingFailed unless `font` can draw `text`: for text laid out before it is drawn.
void RequireTheFontDraws(const QFont& font, const QString& text);

}  // namespace umbrane::generator
