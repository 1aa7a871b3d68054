#pragma once
// A drag painter for tests that records every drawing call as text: end points of lines in
// ascending order, since a line covers the same pixels whichever end it starts from. A view
// whose drag painter adds calls of its own derives from RecordingPainterOf<ItsPainter>.

#include <string>
#include <utility>
#include <vector>

#include "buildings/vertex_drag.h"

namespace umbrane::testing {

template <typename Painter>
class RecordingPainterOf : public Painter {
 public:
  std::vector<std::string> calls;

  void BeginXorDrawing() override { calls.push_back("xor"); }
  void EraseSelectionCorners() override { calls.push_back("erase corners"); }
  void Line(float x1, float y1, float x2, float y2) override {
    if (x2 < x1 || (x2 == x1 && y2 < y1)) {
      std::swap(x1, x2);
      std::swap(y1, y2);
    }
    calls.push_back("line " + Point(x1, y1) + "-" + Point(x2, y2));
  }
  void Circle(float x, float y, float r) override { calls.push_back("circle " + Point(x, y) + " r" + Number(r)); }
  void MarkSelectionCorners(float maxX, float minX, float maxY, float minY) override {
    calls.push_back("corners x" + Number(minX) + ".." + Number(maxX) + " y" + Number(minY) + ".." + Number(maxY));
  }
  void EndXorDrawing() override { calls.push_back("copy"); }

 protected:
  static std::string Number(float v) { return std::to_string(static_cast<int>(v)); }
  static std::string Point(float x, float y) { return "(" + Number(x) + "," + Number(y) + ")"; }
};

using RecordingPainter = RecordingPainterOf<VertexDragPainter>;

}  // namespace umbrane::testing
