// What the library's registration exports write into and remove from the per-user
// control registry: the class of CalencerOCX under its ProgID, served by this library.
#pragma once

#include "datepicker/interface/inproc_server_abi.h"

namespace dayplate {

InprocResult RegisterCalencerOCX();
InprocResult UnregisterCalencerOCX();

}  // namespace dayplate
