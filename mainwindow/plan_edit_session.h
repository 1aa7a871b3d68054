#pragma once
// The plan tools' work in progress, kept between mouse events: the rectangle being dragged,
// the roof outline being clicked with its rubber line, and the vertex being dragged. It
// works on the plan canvas, the building table and the plan view's scale it is given; the
// window owns one and its mouse handlers decide when each step runs.

#include <cstdint>

#include "buildings/outline_edits.h"
#include "core/site_model.h"

namespace umbrane {

class Canvas;

class PlanEditSession {
 public:
  PlanEditSession(Canvas& plan, BuildingTable& buildings, const PlanViewState& view)
      : plan_(plan), buildings_(buildings), view_(view) {}

  Canvas& Plan() { return plan_; }
  BuildingTable& Buildings() { return buildings_; }
  // Pixels per metre of the plan view now (a zoom click changes it within one press).
  float Scale() const { return view_.gDisplayScaleRate; }

  float mRectStartX = 0;  // first corner of the rectangle being dragged, metres
  float mRectStartY = 0;
  RoofOutlineDraft mOutline;  // mLineX, mLineY, mLineCount of the outline being clicked
  float mRubberX = 0;  // end of the rubber line, metres
  float mRubberY = 0;
  std::int16_t mDragState = 0;  // 1 dragging, 0 nothing picked, -1 drag ended
  std::int16_t mDragVertex = 0;

 private:
  Canvas& plan_;
  BuildingTable& buildings_;
  const PlanViewState& view_;
};

}  // namespace umbrane
