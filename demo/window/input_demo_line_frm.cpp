#include "demo/window/input_demo_line_frm.h"

#include "demo/window/demo_main_host.h"

namespace umbrane {

InputDemoLineFrm::InputDemoLineFrm(DemoMainHost& host) : Form(nullptr), host_(host) {}

InputDemoLineFrm::~InputDemoLineFrm() = default;

void InputDemoLineFrm::Load() {}

}  // namespace umbrane
