// The only entry points of libdayplate.so; everything else stays hidden.
#include "datepicker/class_factory.h"
#include "datepicker/interface/calencer_ocx_interface.h"
#include "datepicker/interface/control_registry.h"
#include "datepicker/self_registration.h"

#define DAYPLATE_EXPORT __attribute__((visibility("default")))

extern "C" {

DAYPLATE_EXPORT InprocResult DllRegisterServer(void) { return dayplate::RegisterCalencerOCX(); }

DAYPLATE_EXPORT InprocResult DllUnregisterServer(void) {
  return dayplate::UnregisterCalencerOCX();
}

DAYPLATE_EXPORT InprocResult DllGetClassObject(const InprocGuid* classId,
                                               const InprocGuid* interfaceId, void** object) {
  if (object == nullptr) return INPROC_E_POINTER;
  *object = nullptr;
  if (classId == nullptr || interfaceId == nullptr) return INPROC_E_INVALIDARG;
  const InprocGuid calencerOcx = CALENCER_OCX_CLSID_INIT;
  const InprocGuid classFactory = INPROC_IID_CLASS_FACTORY_INIT;
  if (!dayplate::SameGuid(*classId, calencerOcx)) return INPROC_CLASS_E_CLASSNOTAVAILABLE;
  if (!dayplate::SameGuid(*interfaceId, classFactory)) return INPROC_E_NOINTERFACE;
  *object = dayplate::AcquireCalencerOCXFactory();
  return INPROC_S_OK;
}

DAYPLATE_EXPORT InprocResult DllCanUnloadNow(void) {
  return dayplate::ServerInUse() ? INPROC_S_FALSE : INPROC_S_OK;
}

}  // extern "C"
