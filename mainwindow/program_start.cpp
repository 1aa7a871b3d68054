/*
 * Hands the whole preparation to processstart and adds no step of its own.
 */
#include "mainwindow/program_start.h"

#include "processstart/process_start.h"

namespace umbrane {

void PrepareProgramProcess() { processstart::PrepareProcess(); }

}  // namespace umbrane
