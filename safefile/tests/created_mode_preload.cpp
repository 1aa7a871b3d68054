// Preloaded (LD_PRELOAD) into save-one-file by the tests of the temporary file's rights: each
// file the program creates in one folder is reported with the permissions it has the moment
// it is made, before the program can change them, as one octal line ("0600") in a report
// file. Anyone else who opened the file at that moment would keep what those permissions
// let them do. Links nothing of the project. Set by the environment:
//   UMBRANE_WATCHED_FOLDER   the folder, as the program names the files in it ("/a/b")
//   UMBRANE_CREATED_MODES    the report file, outside that folder
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "safefile/tests/preload_system_call.h"

namespace {

using umbrane::testing::SystemCall;
using OpenCall = int(const char*, int, ...);

bool InWatchedFolder(const char* path) {
  const char* folder = std::getenv("UMBRANE_WATCHED_FOLDER");
  if (folder == nullptr) return false;
  const std::size_t length = std::strlen(folder);
  return std::strncmp(path, folder, length) == 0 && path[length] == '/' &&
         std::strchr(path + length + 1, '/') == nullptr;
}

void Report(OpenCall* systemOpen, int file) {
  const char* report = std::getenv("UMBRANE_CREATED_MODES");
  struct stat made {};
  if (report == nullptr || fstat(file, &made) != 0) return;
  char line[16];
  const int length = std::snprintf(line, sizeof line, "%04o\n", static_cast<unsigned>(made.st_mode & 07777));
  const int out = systemOpen(report, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
  if (out < 0) return;
  if (write(out, line, static_cast<std::size_t>(length)) != length) std::abort();  // a report cut short misleads
  close(out);
}

}  // namespace

extern "C" int open(const char* path, int flags, ...) {
  static auto* const system = SystemCall<OpenCall>("open");
  mode_t mode = 0;
  if ((flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE) {
    va_list arguments;
    va_start(arguments, flags);
    mode = static_cast<mode_t>(va_arg(arguments, unsigned));
    va_end(arguments);
  }
  const int file = system(path, flags, mode);
  if (file >= 0 && (flags & O_CREAT) != 0 && InWatchedFolder(path)) Report(system, file);
  return file;
}
