// Preloaded (LD_PRELOAD) into save-one-file by the tests of the temporary file's rights: a
// report file gets a line for what the program's first look at a name in one folder found
// there, and, for each file it creates in that folder, for the moment it is made and for
// each moment it is given rights, saying what the file then is:
//   checked 0640 for 1000:1000     the first look (the save's check) found a regular file of
//                                  these permissions, owner and group; "checked nothing" when
//                                  there was nothing, "checked no regular file" for anything
//                                  else
//   made 0600                      its permissions as it is made, before the program can
//                                  change them
//   list for 65534:65534           an access control list is given to it, while it is of
//                                  this owner and group
//   mode 0640 for 65534:65534      these permissions are given to it, while it is of this
//                                  owner and group
// Anyone who opened the file at one of those moments keeps what it let them do. Links
// nothing of the project. Set by the environment:
//   UMBRANE_WATCHED_FOLDER   the folder, as the program names the files in it ("/a/b")
//   UMBRANE_RIGHTS_REPORT    the report file, outside that folder
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "safefile/tests/preload_system_call.h"

namespace {

using umbrane::testing::SystemCall;
using OpenCall = int(const char*, int, ...);

OpenCall* SystemOpen() {
  static auto* const system = SystemCall<OpenCall>("open");
  return system;
}

bool InWatchedFolder(const char* path) {
  const char* folder = std::getenv("UMBRANE_WATCHED_FOLDER");
  if (folder == nullptr) return false;
  const std::size_t length = std::strlen(folder);
  return std::strncmp(path, folder, length) == 0 && path[length] == '/' &&
         std::strchr(path + length + 1, '/') == nullptr;
}

// The files made in the watched folder that are still open, by descriptor.
constexpr int kMostDescriptors = 1024;
bool watched[kMostDescriptors] = {};

bool IsWatched(int file) { return file >= 0 && file < kMostDescriptors && watched[file]; }

void SetWatched(int file, bool watching) {
  if (file >= 0 && file < kMostDescriptors) watched[file] = watching;
}

void Report(const char* line) {
  const char* report = std::getenv("UMBRANE_RIGHTS_REPORT");
  if (report == nullptr) return;
  const int out = SystemOpen()(report, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
  if (out < 0) std::abort();  // a report cut short misleads
  const auto length = static_cast<ssize_t>(std::strlen(line));
  if (write(out, line, static_cast<std::size_t>(length)) != length) std::abort();
  close(out);
}

// "<what> for <owner>:<group>" of the file as it stands.
void ReportGiven(int file, const char* what) {
  struct stat now {};
  if (fstat(file, &now) != 0) std::abort();
  char line[96];
  std::snprintf(line, sizeof line, "%s for %u:%u\n", what, static_cast<unsigned>(now.st_uid),
                static_cast<unsigned>(now.st_gid));
  Report(line);
}

// A file just made, open as `file`: reported and watched.
void WatchMade(int file) {
  struct stat made {};
  if (fstat(file, &made) != 0) std::abort();
  char line[32];
  std::snprintf(line, sizeof line, "made %04o\n", static_cast<unsigned>(made.st_mode & 07777));
  Report(line);
  SetWatched(file, true);
}

// Whether an open with `flags` takes a mode among its arguments.
bool TakesAMode(int flags) { return (flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE; }

// True when `name`, a bare name, is made in the folder open as `folder`, the watched one.
bool NamedInWatchedFolder(int folder, const char* name) {
  const char* watchedFolder = std::getenv("UMBRANE_WATCHED_FOLDER");
  if (watchedFolder == nullptr || std::strchr(name, '/') != nullptr) return false;
  struct stat opened {};
  struct stat watched {};
  return fstat(folder, &opened) == 0 && stat(watchedFolder, &watched) == 0 && opened.st_dev == watched.st_dev &&
         opened.st_ino == watched.st_ino;
}

}  // namespace

extern "C" int open(const char* path, int flags, ...) {
  mode_t mode = 0;
  if (TakesAMode(flags)) {
    va_list arguments;
    va_start(arguments, flags);
    mode = static_cast<mode_t>(va_arg(arguments, unsigned));
    va_end(arguments);
  }
  const int file = SystemOpen()(path, flags, mode);
  if (file >= 0 && (flags & O_CREAT) != 0 && InWatchedFolder(path)) WatchMade(file);
  return file;
}

extern "C" int openat(int folder, const char* path, int flags, ...) {
  static auto* const system = SystemCall<int(int, const char*, int, ...)>("openat");
  mode_t mode = 0;
  if (TakesAMode(flags)) {
    va_list arguments;
    va_start(arguments, flags);
    mode = static_cast<mode_t>(va_arg(arguments, unsigned));
    va_end(arguments);
  }
  const int file = system(folder, path, flags, mode);
  if (file >= 0 && (flags & O_CREAT) != 0 &&
      (path[0] == '/' ? InWatchedFolder(path) : NamedInWatchedFolder(folder, path))) {
    WatchMade(file);
  }
  return file;
}

extern "C" int fstatat(int folder, const char* path, struct stat* status, int flags) noexcept {
  static auto* const system = SystemCall<int(int, const char*, struct stat*, int)>("fstatat");
  static bool looked = false;
  const int result = system(folder, path, status, flags);
  const int error = errno;
  if (!looked && NamedInWatchedFolder(folder, path)) {
    looked = true;
    char line[64] = "checked nothing\n";
    if (result == 0 && S_ISREG(status->st_mode)) {
      std::snprintf(line, sizeof line, "checked %04o for %u:%u\n", static_cast<unsigned>(status->st_mode & 07777),
                    static_cast<unsigned>(status->st_uid), static_cast<unsigned>(status->st_gid));
    } else if (result == 0) {
      std::snprintf(line, sizeof line, "checked no regular file\n");
    }
    Report(line);
  }
  errno = error;
  return result;
}

extern "C" int close(int file) {
  static auto* const system = SystemCall<int(int)>("close");
  SetWatched(file, false);
  return system(file);
}

extern "C" int fchmod(int file, mode_t mode) noexcept {
  static auto* const system = SystemCall<int(int, mode_t)>("fchmod");
  if (IsWatched(file)) {
    char what[16];
    std::snprintf(what, sizeof what, "mode %04o", static_cast<unsigned>(mode & 07777));
    ReportGiven(file, what);
  }
  return system(file, mode);
}

extern "C" int fsetxattr(int file, const char* name, const void* value, size_t size, int flags) noexcept {
  static auto* const system = SystemCall<int(int, const char*, const void*, size_t, int)>("fsetxattr");
  if (IsWatched(file) && std::strcmp(name, "system.posix_acl_access") == 0) ReportGiven(file, "list");
  return system(file, name, value, size, flags);
}
