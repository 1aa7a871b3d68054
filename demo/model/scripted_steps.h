#pragma once
// One tick of the scripted editing the demos imitate: demo 1 traces each roof vertex by
// vertex with the red pen and then each wall line with the blue pen; demo 2 points at each
// roof, shows the hourglass, and lets the roof and its walls appear.

#include <cstdint>

#include "demo/model/demo_line_model.h"
#include "demo/model/demo_view.h"

namespace umbrane {

inline constexpr std::int32_t kDemoRoofLineColour = 0xC800FF;  // RGB(255, 0, 200)
inline constexpr std::int32_t kDemoWallLineColour = 0xFF9600;  // RGB(0, 150, 255)

// The steps' progress; the scene starts reset it.
struct DemoStepState {
  std::int16_t mTraceStep = 0;       // vertex slot of the next roof-trace step
  std::int16_t mRoofTracePhase = 0;  // 0: the next vertex starts a roof; 1: it continues one
  float mRoofStartX = 0.0f;          // first vertex of the roof being traced
  float mRoofStartY = 0.0f;
  float mPenX = 0.0f;  // the pen's last point
  float mPenY = 0.0f;
  std::int16_t mWallStep = 0;        // wall line being traced
  std::int16_t mWallTracePhase = 0;  // 0: the pen goes to a wall top; 1: it draws the wall
  std::int16_t mPickPhase = 0;       // tick 0..4 within one roof's pick
  std::int16_t mPickIndex = 0;       // roof being picked
};

// A roof closes on the first vertex nearer than this to its start, photo units.
inline constexpr float kDemoRoofCloseDistance = 5.0f;

// Vertex slot i: the pen starts a roof there or draws the next edge to it. A slot beyond
// the model does nothing.
void PlayDemoRoofTraceStep(int i, DemoStepState& state, const DemoLineModel& model, DemoView& view);
// The pen goes to the next wall's top, or draws that wall down to its foot.
void PlayDemoWallTraceStep(DemoStepState& state, const DemoLineModel& model, DemoView& view);
// One of the five ticks of a roof's pick: arrow, arrow, hourglass, hourglass, roof shown.
void PlayDemoRoofPickStep(DemoStepState& state, DemoLineModel& model, DemoView& view);

}  // namespace umbrane
