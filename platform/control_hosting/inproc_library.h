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

// Loads the library at an absolute path, given as the file system's bytes. Nothing, with
// the reason in failure, when the file cannot be loaded or lacks one of the exports.
std::optional<InprocLibrary> LoadInprocLibrary(const QByteArray& path, QString* failure);

}  // namespace umbrane
