#include "mainwindow/program_state.h"

namespace umbrane {

QString gAppPath;
std::int16_t gStartUpState = 0;
std::int16_t gDemoMode = 0;
std::int16_t gTempLineDataReady = 0;
std::int16_t gHeightDialogMode = 0;
double gOffsetX = 0.0;
float gOffsetY = 0.0f;

}  // namespace umbrane
