// Stand-ins for the line-data commands until the line-data file reader and writer exist.
#include "lineeditor/input_line_frm.h"

namespace umbrane {

void InputLineFrm::LoadTempLineData() { PressViewRibbon(1); }
bool InputLineFrm::SaveTempLineData() { return false; }
void InputLineFrm::OpenDataMenu_Click() {}
void InputLineFrm::SaveDataMenu_Click() {}
void InputLineFrm::LoadSampleDataMenu_Click() {}
void InputLineFrm::LoadSample2DataMenu_Click() {}

}  // namespace umbrane
