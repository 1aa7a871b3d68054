// register-control: registers an in-process control library for this user, or removes
// its registration, by calling the library's own registration export. A registry that is
// there but cannot be read whole is refused up front with one line: the library's export
// would refuse it too, and its own report would come on top of ours.
//   register-control <library>        register
//   register-control -u <library>     unregister
#include "datepicker/interface/control_registry.h"
#include "platform/control_hosting/inproc_library.h"

#include <QByteArray>
#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
  const bool unregister = argc == 3 && std::strcmp(argv[1], "-u") == 0;
  if (argc != 2 && !unregister) {
    std::fprintf(stderr, "usage: register-control [-u] <library>\n");
    return 2;
  }
  // The path stays the bytes it was given: a file name need not be valid text.
  const QByteArray path = dayplate::AbsoluteLibraryPath(QByteArray(argv[argc - 1]));
  QString failure;
  if (!dayplate::ControlRegistryFile(dayplate::ControlRegistryFile::DefaultPath()).ContentToChange(&failure)) {
    std::fprintf(stderr, "register-control: %s\n", failure.toLocal8Bit().constData());
    return 1;
  }
  const auto library = umbrane::LoadInprocLibrary(path, &failure);
  if (!library) {
    std::fprintf(stderr, "register-control: %s: %s\n", path.constData(),
                 failure.toLocal8Bit().constData());
    return 1;
  }
  const InprocResult result =
      unregister ? library->DllUnregisterServer() : library->DllRegisterServer();
  if (!INPROC_SUCCEEDED(result)) {
    std::fprintf(stderr, "register-control: %s of %s failed (0x%08X)\n",
                 unregister ? "DllUnregisterServer" : "DllRegisterServer",
                 path.constData(), static_cast<unsigned>(result));
    return 1;
  }
  return 0;
}
