/*
 * Defines the two process-wide flags, both starting at 0 for false.
 */
#include "core/program_flags.h"

namespace umbrane {

std::int16_t gDemoMode = 0;
std::int16_t gTempLineDataReady = 0;

}  // namespace umbrane
