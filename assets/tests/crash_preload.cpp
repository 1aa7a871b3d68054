// Preloaded (LD_PRELOAD) into the asset generator under test, so that it crashes (SIGSEGV)
// at a chosen point, as a library it calls may: the generator's own end at a crash is what
// the test is after. The point is set by the environment, UMBRANE_CRASH_AT:
//   save                 as a picture's save puts the new file in place (the rename)
//   standard-error-held  as the picture save has just put standard error aside (the dup2
//                        onto descriptor 2), so that what the process says goes elsewhere
// Links nothing of the project, so it can stand before anything the program loads.
#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

namespace {

template <typename Function>
Function* SystemCall(const char* name) {
  return reinterpret_cast<Function*>(dlsym(RTLD_NEXT, name));
}

void CrashAt(const char* point) {
  const char* chosen = std::getenv("UMBRANE_CRASH_AT");
  if (chosen != nullptr && std::strcmp(chosen, point) == 0) raise(SIGSEGV);
}

}  // namespace

extern "C" int dup2(int from, int to) noexcept {
  const int done = SystemCall<int(int, int)>("dup2")(from, to);
  if (done == STDERR_FILENO) CrashAt("standard-error-held");
  return done;
}

extern "C" int rename(const char* from, const char* to) noexcept {
  CrashAt("save");
  return SystemCall<int(const char*, const char*)>("rename")(from, to);
}

extern "C" int renameat(int fromFolder, const char* from, int toFolder, const char* to) noexcept {
  CrashAt("save");
  return SystemCall<int(int, const char*, int, const char*)>("renameat")(fromFolder, from, toFolder, to);
}

extern "C" int renameat2(int fromFolder, const char* from, int toFolder, const char* to, unsigned int flags) noexcept {
  CrashAt("save");
  return SystemCall<int(int, const char*, int, const char*, unsigned int)>("renameat2")(fromFolder, from, toFolder, to,
                                                                                         flags);
}
