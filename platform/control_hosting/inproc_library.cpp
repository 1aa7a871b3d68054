#include "platform/control_hosting/inproc_library.h"

#include "messagetext/name_in_message.h"
#include "platform/control_hosting/trusted_for_loading.h"

#include <cerrno>
#include <cstring>
#include <dlfcn.h>
#include <sys/stat.h>

namespace umbrane {

namespace {

template <typename Function>
bool FindExport(void* library, const QByteArray& path, const char* name, Function* function, QString* failure) {
  *function = reinterpret_cast<Function>(dlsym(library, name));
  if (*function == nullptr) {
    *failure = QStringLiteral("the library %1 has no %2").arg(messagetext::NameInMessage(path), QString::fromLatin1(name));
    return false;
  }
  return true;
}

QString CannotBeFound(const QByteArray& path, const QString& reason) {
  return QStringLiteral("the library %1 cannot be found (%2)").arg(messagetext::NameInMessage(path), reason);
}

}  // namespace

std::optional<InprocLibrary> LoadInprocLibrary(const QByteArray& path, LibraryTrust trust, QString* failure) {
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
    *failure = QStringLiteral("the library path %1 holds a NUL byte").arg(messagetext::NameInMessage(path));
    return std::nullopt;
  }
  if (trust == LibraryTrust::kNoOtherUserMayChange) {
    const TrustForLoading checked = CheckTrustForLoading(path);
    switch (checked.verdict) {
      case TrustForLoading::Verdict::kTrusted: break;
      case TrustForLoading::Verdict::kNotReached: *failure = CannotBeFound(path, checked.why); return std::nullopt;
      case TrustForLoading::Verdict::kAnotherUserMayChange:
        *failure = QStringLiteral("another user may change the library %1: %2")
                       .arg(messagetext::NameInMessage(path), checked.why);
        return std::nullopt;
    }
  }
  // The loader would open whatever the path names and wait for ever on a pipe nobody
  // writes to: only a regular file is handed to it, looked at without opening it.
  struct stat status {};
  if (stat(path.constData(), &status) != 0) {
    *failure = CannotBeFound(path, QString::fromLocal8Bit(std::strerror(errno)));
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
    // The loader's words name the file by its raw bytes, unless what failed is a library
    // this one needs, which they name instead.
    const QByteArray words(dlerror());
    *failure = words.startsWith(path + ':')
                   ? messagetext::NameInMessage(words)
                   : QStringLiteral("the library %1: %2").arg(messagetext::NameInMessage(path), messagetext::NameInMessage(words));
    return std::nullopt;
  }
  InprocLibrary exports;
  if (!FindExport(library, path, "DllRegisterServer", &exports.DllRegisterServer, failure) ||
      !FindExport(library, path, "DllUnregisterServer", &exports.DllUnregisterServer, failure) ||
      !FindExport(library, path, "DllGetClassObject", &exports.DllGetClassObject, failure) ||
      !FindExport(library, path, "DllCanUnloadNow", &exports.DllCanUnloadNow, failure)) {
    return std::nullopt;
  }
  return exports;
}

}  // namespace umbrane
