#pragma once
// Where the scripted demonstrations stand. gDemoMode, which the computations read too, stays
// with the process-wide flags in the core; the rest is only the demonstrations' own.

#include <cstdint>

#include "core/program_flags.h"

namespace umbrane {

// Which demonstration the demo window plays: 1 or 2. Set only by the main window's demo
// buttons; 0 until the first click.
extern std::int16_t gDemoNumber;

// The main window's demo sequence after the demo window has handed over.
struct DemoSequenceState {
  // -1 while the demo window plays, 0 once the sequence is armed, 1 to 3 during its stages;
  // the stage starter counts on past 3 on stray ticks.
  std::int16_t pDemoIndex = 0;
  // The tick within the running stage: 0 when a stage starts; -1 at the end of stage 2 so
  // that the next tick is stage 3's first.
  std::int16_t mDemoTickCount = 0;
};

}  // namespace umbrane
