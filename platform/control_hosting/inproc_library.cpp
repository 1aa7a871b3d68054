#include "platform/control_hosting/inproc_library.h"

#include "messagetext/name_in_message.h"

#include <cerrno>
#include <cstring>
#include <dlfcn.h>
#include <sys/stat.h>

namespace umbrane {

namespace {

template <typename Function>
bool FindExport(void* library, const char* name, Function* function, QString* failure) {
  *function = reinterpret_cast<Function>(dlsym(library, name));
  if (*function == nullptr) {
    *failure = QStringLiteral("the library has no %1").arg(QString::fromLatin1(name));
    return false;
  }
  return true;
}

}  // namespace

std::optional<InprocLibrary> LoadInprocLibrary(const QByteArray& path, QString* failure) {
  QString ignored;
  if (failure == nullptr) failure = &ignored;
  // A relative name would be searched for along the library path: only the file the
  // registry names may be loaded.
  if (!path.startsWith('/')) {
    *failure = QStringLiteral("the library path is not absolute: %1").arg(messagetext::NameInMessage(path));
    return std::nullopt;
  }
  // A NUL would cut the path short and name another file.
  if (path.contains('\0')) {
    *failure = QStringLiteral("the library path holds a NUL byte");
    return std::nullopt;
  }
  // The loader would open whatever the path names and wait for ever on a pipe nobody
  // writes to: only a regular file is handed to it, looked at without opening it.
  struct stat status {};
  if (stat(path.constData(), &status) != 0) {
    *failure = QStringLiteral("the library %1 cannot be found (%2)")
                   .arg(messagetext::NameInMessage(path), QString::fromLocal8Bit(std::strerror(errno)));
    return std::nullopt;
  }
  if (!S_ISREG(status.st_mode)) {
    *failure = QStringLiteral("the library %1 is not a regular file").arg(messagetext::NameInMessage(path));
    return std::nullopt;
  }
  // RTLD_LOCAL keeps the control's own symbols out of the program's way; the handle is
  // deliberately never closed (see the header).
  void* library = dlopen(path.constData(), RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) {
    // The loader's words name the file by its raw bytes.
    *failure = messagetext::NameInMessage(QByteArray(dlerror()));
    return std::nullopt;
  }
  InprocLibrary exports;
  if (!FindExport(library, "DllRegisterServer", &exports.DllRegisterServer, failure) ||
      !FindExport(library, "DllUnregisterServer", &exports.DllUnregisterServer, failure) ||
      !FindExport(library, "DllGetClassObject", &exports.DllGetClassObject, failure) ||
      !FindExport(library, "DllCanUnloadNow", &exports.DllCanUnloadNow, failure)) {
    return std::nullopt;
  }
  return exports;
}

}  // namespace umbrane
