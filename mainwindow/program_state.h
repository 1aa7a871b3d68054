#pragma once
// The main window's own process-wide values: whether start-up is over and whether the
// height dialog opens for the selected building.

#include <cstdint>

namespace umbrane {

// 0 when the process starts, -1 from the main window's loading on.
extern std::int16_t gStartUpState;
// -1 while the height dialog is opened for the selected building.
extern std::int16_t gHeightDialogMode;

}  // namespace umbrane
