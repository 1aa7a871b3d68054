#include "core/computation_busy.h"

namespace umbrane {
namespace {

// The program runs on one GUI thread, so a plain counter is enough.
int gBusyDepth = 0;

}  // namespace

bool IsComputationBusy() { return gBusyDepth > 0; }

ComputationBusyScope::ComputationBusyScope() { ++gBusyDepth; }

ComputationBusyScope::~ComputationBusyScope() { --gBusyDepth; }

}  // namespace umbrane
