#include "mainwindow/program_start.h"

#include "safefile/process_start.h"

namespace umbrane {

void PrepareProgramProcess() { safefile::PrepareProcess(); }

}  // namespace umbrane
