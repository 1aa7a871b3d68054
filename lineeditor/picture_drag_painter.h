#pragma once
// The drags' XOR drawing on the editor's picture, in both views: a roof's or footprint's
// figures in the highlight colour, a wall line's in its own. The picture stays in XOR after
// each step, so the next step erases by drawing again.

#include "obliqueedit/tables/roof_point_drag.h"
#include "platform/colors.h"

namespace umbrane {

class Canvas;
class InputLineFrm;

class PictureDragPainter : public RoofDragPainter {
 public:
  explicit PictureDragPainter(InputLineFrm& window);
  void BeginXorDrawing() override;
  void BeginWallDrawing() override;
  void EraseSelectionCorners() override;
  void Line(float x1, float y1, float x2, float y2) override;
  void Circle(float x, float y, float radius) override;
  void MarkSelectionCorners(float maxX, float minX, float maxY, float minY) override;
  void EndXorDrawing() override {}

 private:
  InputLineFrm& window_;
  Canvas& picture_;
  OleColor colour_;
};

}  // namespace umbrane
