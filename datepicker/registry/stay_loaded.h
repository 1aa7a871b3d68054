// For code that may still run, or be returned into, after its host could have unloaded it: a
// thread left waiting in the kernel for a lock whose wait was given up wakes whenever the
// lock's holder lets go, and returns into the code that called the wait. Unloaded by then,
// the library would take its host down with it.
#pragma once

namespace dayplate {

// Keeps the shared library this code is linked into loaded until the process ends, whatever
// its host unloads (the host may do so as soon as DllCanUnloadNow says it may). Linked into
// the program itself, there is nothing to keep.
void KeepThisLibraryLoaded();

}  // namespace dayplate
