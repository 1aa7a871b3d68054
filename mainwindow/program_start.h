#pragma once
// What the program does on the first line of its main, before its application object or any
// window exists. Here in the library rather than in main itself, so that the tests of the
// windows run the very sequence the program starts with: a save under the shell's file-size
// limit must end in the window's failure message, not in the process ended by the limit's
// signal with every unsaved edit gone.

namespace umbrane {

void PrepareProgramProcess();

}  // namespace umbrane
