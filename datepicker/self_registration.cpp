#include "datepicker/self_registration.h"

#include "datepicker/entry_guard.h"
#include "datepicker/interface/calencer_ocx_interface.h"
#include "datepicker/registry/control_registry.h"
#include "datepicker/registry/registry_location.h"

#include <QByteArray>
#include <QString>
#include <dlfcn.h>
#include <functional>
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

void Report(const char* action, const QString& failure) { ReportFailure(action, failure.toLocal8Bit().constData()); }

// Makes one change of this user's registry, reporting why when there is no registry to
// change or the change fails.
InprocResult ChangeUsersRegistry(const char* action,
                                 const std::function<bool(const ControlRegistryFile&, QString*)>& change) {
  QString failure;
  const std::optional<QString> path = UserRegistryPath(&failure);
  if (!path || !change(ControlRegistryFile(*path), &failure)) {
    Report(action, failure);
    return INPROC_SELFREG_E_CLASS;
  }
  return INPROC_S_OK;
}

}  // namespace

InprocResult RegisterCalencerOCX() {
  const QByteArray libraryPath = ThisLibraryPath();
  if (libraryPath.isEmpty()) return INPROC_SELFREG_E_CLASS;
  return ChangeUsersRegistry("registration", [&libraryPath](const ControlRegistryFile& registry, QString* failure) {
    return registry.SetRecords(RecordsOf({QStringLiteral(CALENCER_OCX_PROGID), kClassId, libraryPath}), failure);
  });
}

InprocResult UnregisterCalencerOCX() {
  return ChangeUsersRegistry("unregistration", [](const ControlRegistryFile& registry, QString* failure) {
    return registry.RemoveRecords(KeysOf(QStringLiteral(CALENCER_OCX_PROGID), kClassId), failure);
  });
}

}  // namespace dayplate
