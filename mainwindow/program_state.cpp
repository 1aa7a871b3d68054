/*
 * Gives the two process-wide flags their single definition, both starting at 0.
 */
#include "mainwindow/program_state.h"

namespace umbrane {

std::int16_t gStartUpState = 0;
std::int16_t gHeightDialogMode = 0;

}  // namespace umbrane
