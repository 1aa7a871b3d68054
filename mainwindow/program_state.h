#pragma once
// Program-wide values the windows share besides the site model: where the application
// folder is, whether start-up is over, the demo flag and the editor's hand-over flag.

#include <QString>
#include <cstdint>

namespace umbrane {

// The working directory at start-up; every fixed data path is built from it.
extern QString gAppPath;
// 0 when the process starts, -1 from the main window's loading on.
extern std::int16_t gStartUpState;
// -1 while a scripted demonstration runs, else 0.
extern std::int16_t gDemoMode;
// -1 makes the building-line editor's next first activation reload its hand-over copy.
extern std::int16_t gTempLineDataReady;
// -1 while the height dialog is opened for the selected building.
extern std::int16_t gHeightDialogMode;
// Plan offset in metres, kept in project files; the view reset sets it to 0.
extern double gOffsetX;
extern float gOffsetY;

}  // namespace umbrane
