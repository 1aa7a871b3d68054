#include "datepicker/self_registration.h"

#include "datepicker/interface/calencer_ocx_interface.h"
#include "datepicker/interface/control_registry.h"
#include "datepicker/interface/registry_location.h"

#include <QByteArray>
#include <QString>
#include <cstdio>
#include <dlfcn.h>
#include <optional>

namespace dayplate {

namespace {

const InprocGuid kClassId = CALENCER_OCX_CLSID_INIT;

// The absolute path this library was loaded from: the host loads it from there later,
// whatever its working directory is then. Kept as the loader's bytes, which need not be
// valid text.
QByteArray ThisLibraryPath() {
  Dl_info info{};
  if (dladdr(reinterpret_cast<const void*>(&ThisLibraryPath), &info) == 0 ||
      info.dli_fname == nullptr) {
    return QByteArray();
  }
  return AbsoluteLibraryPath(QByteArray(info.dli_fname));
}

void Report(const char* action, const QString& failure) {
  std::fprintf(stderr, "Dayplate: %s failed: %s\n", action, failure.toLocal8Bit().constData());
}

}  // namespace

InprocResult RegisterCalencerOCX() {
  const QByteArray libraryPath = ThisLibraryPath();
  if (libraryPath.isEmpty()) return INPROC_SELFREG_E_CLASS;
  QString failure;
  const std::optional<QString> path = UserRegistryPath(&failure);
  if (!path) {
    Report("registration", failure);
    return INPROC_SELFREG_E_CLASS;
  }
  const ControlRegistryFile registry(*path);
  if (!registry.SetRecords(RecordsOf({QStringLiteral(CALENCER_OCX_PROGID), kClassId, libraryPath}),
                           &failure)) {
    Report("registration", failure);
    return INPROC_SELFREG_E_CLASS;
  }
  return INPROC_S_OK;
}

InprocResult UnregisterCalencerOCX() {
  QString failure;
  const std::optional<QString> path = UserRegistryPath(&failure);
  if (!path) {
    Report("unregistration", failure);
    return INPROC_SELFREG_E_CLASS;
  }
  const ControlRegistryFile registry(*path);
  if (!registry.RemoveRecords(KeysOf(QStringLiteral(CALENCER_OCX_PROGID), kClassId), &failure)) {
    Report("unregistration", failure);
    return INPROC_SELFREG_E_CLASS;
  }
  return INPROC_S_OK;
}

}  // namespace dayplate
