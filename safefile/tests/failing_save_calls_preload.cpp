// Preloaded (LD_PRELOAD) into a program under test, so that one system call a save makes
// fails for the files of one folder, the way a disk, a network file system or a quota can
// fail it: the save's handling of that failure is what the test is after. Every other file,
// and every other call, goes to the system as usual. Links nothing of the project, so it
// can stand before anything the program loads. Set by the environment:
//   UMBRANE_FAILING_CALL    fsync, close, fchmod, fchown, fsetxattr, fremovexattr or write
//   UMBRANE_FAILING_ERROR   the errno it fails with; for write, 0 makes it take no byte and
//                           report no error, as a device with no room left may; a program
//                           that asks again and again after such an answer would never end,
//                           so the library ends it (exit 3, one line) once it has asked
//                           kMostAnswersOfNothing times
//   UMBRANE_FAILING_FOLDER  the folder whose regular files it fails for
//   UMBRANE_FAILING_THROWS  when set, write and fsync throw std::bad_alloc instead of
//                           failing, as the program's own code throws when memory runs out
//                           at that step (the system declares neither as never throwing, so
//                           the exception reaches the caller)
// A close that fails has closed the file all the same, as the system's does.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <new>

#include "safefile/tests/preload_system_call.h"

namespace {

using umbrane::testing::SystemCall;

// Far more writes taking nothing than a save that gives up at the first would ever ask for.
constexpr int kMostAnswersOfNothing = 100;
constexpr int kAskedForEver = 3;

bool Chosen(const char* call) {
  const char* chosen = std::getenv("UMBRANE_FAILING_CALL");
  return chosen != nullptr && std::strcmp(chosen, call) == 0;
}

int ChosenError() {
  const char* error = std::getenv("UMBRANE_FAILING_ERROR");
  return error == nullptr ? EIO : std::atoi(error);
}

// True when the descriptor is of a regular file with a name in the chosen folder. Looked up
// by the file itself rather than by a name: a save's temporary file has a random one.
bool InChosenFolder(int file) {
  const char* folder = std::getenv("UMBRANE_FAILING_FOLDER");
  struct stat opened {};
  if (folder == nullptr || fstat(file, &opened) != 0 || !S_ISREG(opened.st_mode)) return false;
  DIR* directory = opendir(folder);
  if (directory == nullptr) return false;
  bool found = false;
  while (const dirent* entry = readdir(directory)) {
    struct stat named {};
    if (fstatat(dirfd(directory), entry->d_name, &named, AT_SYMLINK_NOFOLLOW) == 0 && named.st_dev == opened.st_dev &&
        named.st_ino == opened.st_ino) {
      found = true;
      break;
    }
  }
  closedir(directory);
  return found;
}

bool Fails(const char* call, int file) { return Chosen(call) && InChosenFolder(file); }

int Failed() {
  errno = ChosenError();
  return -1;
}

void ThrowWhenChosen() {
  if (std::getenv("UMBRANE_FAILING_THROWS") != nullptr) throw std::bad_alloc();
}

}  // namespace

extern "C" int fsync(int file) {
  static auto* const system = SystemCall<int(int)>("fsync");
  if (!Fails("fsync", file)) return system(file);
  ThrowWhenChosen();
  return Failed();
}

extern "C" int close(int file) {
  static auto* const system = SystemCall<int(int)>("close");
  const bool fails = Fails("close", file);
  const int closed = system(file);
  return fails ? Failed() : closed;
}

extern "C" int fchmod(int file, mode_t mode) noexcept {
  static auto* const system = SystemCall<int(int, mode_t)>("fchmod");
  return Fails("fchmod", file) ? Failed() : system(file, mode);
}

extern "C" int fchown(int file, uid_t owner, gid_t group) noexcept {
  static auto* const system = SystemCall<int(int, uid_t, gid_t)>("fchown");
  return Fails("fchown", file) ? Failed() : system(file, owner, group);
}

extern "C" int fsetxattr(int file, const char* name, const void* value, size_t size, int flags) noexcept {
  static auto* const system = SystemCall<int(int, const char*, const void*, size_t, int)>("fsetxattr");
  return Fails("fsetxattr", file) ? Failed() : system(file, name, value, size, flags);
}

extern "C" int fremovexattr(int file, const char* name) noexcept {
  static auto* const system = SystemCall<int(int, const char*)>("fremovexattr");
  return Fails("fremovexattr", file) ? Failed() : system(file, name);
}

extern "C" ssize_t write(int file, const void* bytes, size_t size) {
  static auto* const system = SystemCall<ssize_t(int, const void*, size_t)>("write");
  if (!Fails("write", file)) return system(file, bytes, size);
  ThrowWhenChosen();
  if (ChosenError() != 0) return Failed();
  static int answersOfNothing = 0;
  if (++answersOfNothing >= kMostAnswersOfNothing) {
    static constexpr char kLine[] = "write was asked again and again after it took no byte";
    system(STDOUT_FILENO, kLine, sizeof kLine - 1);
    _exit(kAskedForEver);
  }
  return 0;
}
