// An in-process control library loaded into this program: its four exports, found by
// name. A library once loaded stays loaded until the program ends, because widgets it
// made may still be alive anywhere in the window tree.
#pragma once

#include "datepicker/interface/inproc_server_abi.h"

#include <QByteArray>
#include <QString>
#include <optional>

namespace umbrane {

struct InprocLibrary {
  InprocRegisterServerFn DllRegisterServer = nullptr;
  InprocUnregisterServerFn DllUnregisterServer = nullptr;
  InprocGetClassObjectFn DllGetClassObject = nullptr;
  InprocCanUnloadNowFn DllCanUnloadNow = nullptr;
};

// Which library may be loaded: any the user names (register-control loads the one on its
// command line), or only one that no other user may change (trusted_for_loading.h), as for
// the library a registry names, which root may read from a user's configuration.
enum class LibraryTrust { kAsNamed, kNoOtherUserMayChange };

// Loads the library at an absolute path, given as the file system's bytes. Nothing, with
// the reason in failure, when the file cannot be loaded, lacks one of the exports or is not
// trusted as `trust` asks. Each reason names the file once.
std::optional<InprocLibrary> LoadInprocLibrary(const QByteArray& path, LibraryTrust trust, QString* failure);

}  // namespace umbrane
