// Preloaded (LD_PRELOAD) into a tool under test, so that every read of one file fails as on
// a disk's read error (EIO), though the file opens as ever: the file FAILING_READ_FILE names.
// The tool's line must then give the system's reason for the read that failed. Every other
// read goes on as asked. Links nothing of the project, so it can stand before anything the
// program loads.
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>

namespace {

struct FileIdentity {
  bool named = false;
  dev_t device = 0;
  ino_t inode = 0;
};

FileIdentity FailingFile() {
  const char* path = getenv("FAILING_READ_FILE");
  struct stat status {};
  if (path == nullptr || stat(path, &status) != 0) return {};
  return {true, status.st_dev, status.st_ino};
}

bool ReadsFail(int descriptor) {
  static const FileIdentity failing = FailingFile();
  struct stat status {};
  return failing.named && fstat(descriptor, &status) == 0 && status.st_dev == failing.device &&
         status.st_ino == failing.inode;
}

}  // namespace

extern "C" ssize_t read(int descriptor, void* buffer, std::size_t size) {
  if (ReadsFail(descriptor)) {
    errno = EIO;
    return -1;
  }
  return static_cast<ssize_t>(syscall(SYS_read, descriptor, buffer, size));
}

// The form a fortified build calls where it knows the buffer's size.
extern "C" ssize_t __read_chk(int descriptor, void* buffer, std::size_t size, std::size_t) {
  return read(descriptor, buffer, size);
}
