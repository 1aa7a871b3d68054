// The class factory of CalencerOCX, the C function table its controls are reached by,
// and the count of what keeps the library in use (live controls, factory references
// handed out, server locks).
#pragma once

#include "datepicker/interface/inproc_server_abi.h"

namespace dayplate {

// The factory, with one more reference for the caller.
InprocClassFactory* AcquireCalencerOCXFactory();

// True while the library must stay loaded.
bool ServerInUse();

}  // namespace dayplate
