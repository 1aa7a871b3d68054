#pragma once
// What the editor's slope and flat views draw alike: the outline colours and the view's
// caption, so the two views cannot drift apart.

#include <QString>

#include "platform/canvas.h"
#include "platform/colors.h"

namespace umbrane {

inline constexpr OleColor kRoofLineColour = Rgb(255, 0, 200);      // outlines and footprints
inline constexpr OleColor kSelectedLineColour = Rgb(0, 255, 200);  // the selected roof, XOR-drawn
inline constexpr OleColor kSelectedWallColour = Rgb(255, 100, 0);  // the selected roof's wall lines
inline constexpr OleColor kViewCaptionColour = 0x808080;           // caption and height labels

// Clears the picture and writes the view's caption near its top right, leaving copy mode
// and the caption's bold font in force.
inline void DrawViewCaption(Canvas& picture, const QString& caption) {
  picture.Cls();
  picture.SetDrawMode(DrawMode::kCopyPen);
  picture.SetFontBold(true);
  picture.SetFontSize(16);
  picture.SetForeColor(kViewCaptionColour);
  picture.CurrentX = 250;
  picture.CurrentY = 300;
  picture.Print(caption);
}

}  // namespace umbrane
