#pragma once
// Process-wide flags beside the computation-busy state that the drivers, the windows and
// the demonstrations read: whether a scripted demonstration runs, and whether the
// building-line editor has a hand-over copy to reload. Plain int16 flags, -1 for true.

#include <cstdint>

namespace umbrane {

// -1 while a scripted demonstration runs, else 0.
extern std::int16_t gDemoMode;
// -1 makes the building-line editor's next first activation reload its hand-over copy.
extern std::int16_t gTempLineDataReady;

}  // namespace umbrane
