/*
 * Draws a drag's figures on the photograph's canvas and passes selection corners to the window. A
 * Begin call must come before the figures, since it sets XOR mode and the colour that Line and
 * Circle use until the next Begin.
 */
#include "lineeditor/picture_drag_painter.h"

#include "lineeditor/input_line_frm.h"
#include "lineeditor/view_drawing.h"
#include "platform/picture_box.h"

namespace umbrane {

// The canvas is bound once, so PhotoPic must already exist and outlive the painter.
PictureDragPainter::PictureDragPainter(InputLineFrm& window)
    : window_(window), picture_(window.PhotoPic->canvas()), colour_(kSelectedLineColour) {}

void PictureDragPainter::BeginXorDrawing() {
  picture_.SetDrawMode(DrawMode::kXorPen);
  colour_ = kSelectedLineColour;
}

void PictureDragPainter::BeginWallDrawing() {
  picture_.SetDrawMode(DrawMode::kXorPen);
  colour_ = kSelectedWallColour;
}

void PictureDragPainter::EraseSelectionCorners() { window_.EraseEditorSelectionCorners(); }

void PictureDragPainter::Line(float x1, float y1, float x2, float y2) { picture_.Line(x1, y1, x2, y2, colour_); }

void PictureDragPainter::Circle(float x, float y, float radius) { picture_.Circle(x, y, radius, colour_); }

void PictureDragPainter::MarkSelectionCorners(float maxX, float minX, float maxY, float minY) {
  window_.MarkEditorSelectionCorners(maxX, minX, maxY, minY);
}

}  // namespace umbrane
