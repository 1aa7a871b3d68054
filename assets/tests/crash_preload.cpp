// Preloaded (LD_PRELOAD) into the asset generator under test, so that it crashes (SIGSEGV)
// at a chosen point, as a library it calls may: the generator's own end at a crash is what
// the test is after. The point is set by the environment, UMBRANE_CRASH_AT:
//   save                 as a picture's save puts the new file in place (the rename)
//   standard-error-held  as the picture save has just put standard error aside (the dup2
//                        onto descriptor 2), so that what the process says goes elsewhere
//   stack                as a picture's save puts the new file in place, by a recursion
//                        without end that uses up the stack: no room is left on it for the
//                        handler of the crash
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

bool Chosen(const char* point) {
  const char* chosen = std::getenv("UMBRANE_CRASH_AT");
  return chosen != nullptr && std::strcmp(chosen, point) == 0;
}

void CrashAt(const char* point) {
  if (Chosen(point)) raise(SIGSEGV);
}

// Each call keeps a kibibyte of the stack until there is none left; the sum after the call
// keeps it from becoming a loop.
int UseUpTheStack(int depth) {
  volatile char room[1024];
  room[0] = static_cast<char>(depth);
  if (depth < 0) return 0;
  return UseUpTheStack(depth + 1) + room[0];
}

void AtASave() {
  CrashAt("save");
  if (Chosen("stack")) UseUpTheStack(0);
}

}  // namespace

extern "C" int dup2(int from, int to) noexcept {
  const int done = SystemCall<int(int, int)>("dup2")(from, to);
  if (done == STDERR_FILENO) CrashAt("standard-error-held");
  return done;
}

extern "C" int rename(const char* from, const char* to) noexcept {
  AtASave();
  return SystemCall<int(const char*, const char*)>("rename")(from, to);
}

extern "C" int renameat(int fromFolder, const char* from, int toFolder, const char* to) noexcept {
  AtASave();
  return SystemCall<int(int, const char*, int, const char*)>("renameat")(fromFolder, from, toFolder, to);
}

extern "C" int renameat2(int fromFolder, const char* from, int toFolder, const char* to, unsigned int flags) noexcept {
  AtASave();
  return SystemCall<int(int, const char*, int, const char*, unsigned int)>("renameat2")(fromFolder, from, toFolder, to,
                                                                                         flags);
}
